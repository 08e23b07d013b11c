// Save data: defaults of a fresh install, levels, currency events, unlocks.
#include <gtest/gtest.h>

#include <fstream>

#include "game_fixture.h"
#include "store/store.h"

namespace {
struct Saved : GameFixture {
    Saved() { BuildScene(); }
    eng::KeyValueStore& kv() { return *world->Get<eng::KeyValueStore>(); }
};
}  // namespace

TEST(DataManager, FreshInstallDefaults) {
    Saved f;
    EXPECT_EQ(f.data->GetLevel(), 1);
    EXPECT_EQ(f.data->GetCurrencySoftCount(), 0);
    EXPECT_EQ(f.data->GetPseudo(), "Player");
    EXPECT_EQ(f.data->GetNumCharacter(), -1);
    EXPECT_FALSE(f.data->GetSkillManagerSave().has_value());
}

TEST(DataManager, LevelsNeverGoBelowOne) {
    Saved f;
    EXPECT_EQ(f.data->NextLevel(), 2);
    EXPECT_EQ(f.kv().GetInt("LEVEL1", 0), 2);
    EXPECT_EQ(f.data->PrevLevel(), 1);
    EXPECT_EQ(f.data->PrevLevel(), 1);
    EXPECT_EQ(f.kv().GetInt("LEVEL1", 0), 1);
}

TEST(DataManager, CurrencyEventsAndRefusals) {
    struct Case {
        int start;
        int add;  // >= 0 adds, < 0 removes -add (or a refused negative below)
        bool remove;
        int expected;
        std::vector<std::string> events;
        const char* error;
    } cases[] = {
        {10, 5, false, 15, {"set 15", "add 5"}, nullptr},
        {10, 0, false, 10, {"set 10", "add 0"}, nullptr},
        {10, 30, true, -20, {"set -20", "remove 30"}, nullptr},
        {10, -1, false, 10, {}, "Cant add negative value"},
        {10, -1, true, 10, {}, "Cant remove negative value"},
    };
    for (auto& c : cases) {
        Saved f;
        f.data->SetCurrencySoftCount(c.start);
        std::vector<std::string> events;
        f.data->OnSetCurrencySoftCount.AddListener(
            [&](int v) { events.push_back("set " + std::to_string(v)); });
        f.data->OnAddCurrencySoft.AddListener(
            [&](int v) { events.push_back("add " + std::to_string(v)); });
        f.data->OnRemoveCurrencySoft.AddListener(
            [&](int v) { events.push_back("remove " + std::to_string(v)); });
        if (c.remove)
            f.data->RemoveCurrencySoft(c.add);
        else
            f.data->AddCurrencySoft(c.add);
        EXPECT_EQ(f.data->GetCurrencySoftCount(), c.expected);
        EXPECT_EQ(events, c.events);
        if (c.error) {
            EXPECT_TRUE(f.world->log().contains(c.error));
        }
    }
}

TEST(DataManager, UnlocksUseTheirStoredKeys) {
    Saved f;
    EXPECT_FALSE(f.data->IsUnlockNumCharacter(4));
    EXPECT_EQ(f.kv().GetInt("NUMCHARACTER01", 0), 1);
    f.data->UnlockModule(ModuleType::Turret);
    EXPECT_EQ(f.kv().GetInt("mod_Turret1", 0), 1);
    f.data->UnlockSkill(ESkill::SimpleShot);
    EXPECT_TRUE(f.data->IsUnlockSkill(ESkill::SimpleShot));
    f.kv().SetInt("SimpleShot1", 2);  // another writer's 2 is not true
    EXPECT_FALSE(f.data->IsUnlockSkill(ESkill::SimpleShot));
}

TEST(DataManager, UnreadableRecordReadsAsDefaultWithOneErrorNamingTheKey) {
    Saved f;
    f.kv().SetString("SKILLMANAGER1", "{not json");
    EXPECT_FALSE(f.data->GetSkillManagerSave().has_value());
    EXPECT_EQ(f.world->log().count("SKILLMANAGER1"), 1u);
}

TEST(DataManager, PauseAndQuitRaiseTheSaveEvent) {
    Saved f;
    int saves = 0;
    f.data->onSave.AddListener([&] { ++saves; });
    f.world->ApplicationPause(true);
    f.world->ApplicationPause(false);
    EXPECT_EQ(saves, 1);
    f.world->Quit();
    EXPECT_EQ(saves, 2);
}

TEST(DataManager, DeleteSaveFilesLeavesTheStore) {
    Saved f;
    f.data->SetInt("LEVEL", 5);
    f.data->ForceSave();
    std::ofstream(f.dataDir / "Quest_1") << "{}";
    f.data->DeleteSaveFiles();
    EXPECT_FALSE(std::filesystem::exists(f.dataDir / "Quest_1"));
    EXPECT_TRUE(std::filesystem::exists(f.dataDir / "store.db"));
    EXPECT_EQ(f.data->GetLevel(), 5);
}
