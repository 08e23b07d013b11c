// Save data: defaults of a fresh install, levels, currency events, unlocks.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "game_fixture.h"
#include "store/store.h"

namespace {
// Each test makes its own Saved, so every test gets a fresh world over its own temporary folder.
// The scene is built but no frame has run, so Game has not started playing. kv() reaches the raw
// store under DataManager, which lets a test plant a value or see exactly what was written.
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

// The level sits in the store under LEVEL1, while callers of DataManager pass the plain key LEVEL,
// as the delete test further down does.
TEST(DataManager, LevelsNeverGoBelowOne) {
    Saved f;
    EXPECT_EQ(f.data->NextLevel(), 2);
    EXPECT_EQ(f.kv().GetInt("LEVEL1", 0), 2);
    EXPECT_EQ(f.data->PrevLevel(), 1);
    // A second step down from 1 stays at 1. The store is checked as well, with 0 as its fallback,
    // so a missing key could not pass for a level of 1.
    EXPECT_EQ(f.data->PrevLevel(), 1);
    EXPECT_EQ(f.kv().GetInt("LEVEL1", 0), 1);
}

// The stored level is a file anyone may edit: it reads within its meaning and
// never overflows on the way up.
TEST(DataManager, StoredLevelReadsFromOneAndSaturates) {
    // Steps start from the level as read, not from the raw number: a stored -5 reads as 1, so next
    // gives 2 and not -4. At INT_MAX the step up stays put, while the step down still moves by
    // one.
    struct Case {
        int stored, reads, next, prev;
    } cases[] = {
        {-5, 1, 2, 1},
        {0, 1, 2, 1},
        {INT_MIN, 1, 2, 1},
        {7, 7, 8, 6},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Saved f;
        f.kv().SetInt("LEVEL1", c.stored);
        EXPECT_EQ(f.data->GetLevel(), c.reads);
        EXPECT_EQ(f.data->NextLevel(), c.next);
        // NextLevel has just written its result, so the value is planted again. Without this the
        // row for 7 would step down from 8 and give 7 instead of 6.
        f.kv().SetInt("LEVEL1", c.stored);
        EXPECT_EQ(f.data->PrevLevel(), c.prev);
    }
}

// INT_MAX - 1 plus 5 would pass the limit by 4, and signed overflow is undefined in C++, so the
// sum must stop at INT_MAX. Removing 5 from INT_MIN + 1 is the same case at the lower end.
TEST(DataManager, CurrencyArithmeticSaturatesAtTheIntLimits) {
    Saved f;
    f.data->SetCurrencySoftCount(INT_MAX - 1);
    f.data->AddCurrencySoft(5);
    EXPECT_EQ(f.data->GetCurrencySoftCount(), INT_MAX);
    f.data->SetCurrencySoftCount(INT_MIN + 1);
    f.data->RemoveCurrencySoft(5);
    EXPECT_EQ(f.data->GetCurrencySoftCount(), INT_MIN);
}

// An accepted change raises the set event with the new balance first, then add or remove with the
// amount. Adding 0 still raises both. The balance has no floor at zero: 10 less 30 is -20. A
// refused negative amount leaves the balance alone, raises no event and only logs.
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
        // The starting balance is set before the listeners are added, so its own set event stays
        // out of the recorded list.
        f.data->SetCurrencySoftCount(c.start);
        std::vector<std::string> events;
        f.data->OnSetCurrencySoftCount.AddListener(
            [&](int v) { events.push_back("set " + std::to_string(v)); });
        f.data->OnAddCurrencySoft.AddListener(
            [&](int v) { events.push_back("add " + std::to_string(v)); });
        f.data->OnRemoveCurrencySoft.AddListener(
            [&](int v) { events.push_back("remove " + std::to_string(v)); });
        // The flag alone picks the method and the amount is passed on unchanged, so -1 reaches
        // both methods as a negative number.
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
    // No unlock call was made for this key, and the fallback here is 0, so the 1 must already have
    // been written to the store.
    EXPECT_EQ(f.kv().GetInt("NUMCHARACTER01", 0), 1);
    f.data->UnlockModule(ModuleType::Turret);
    EXPECT_EQ(f.kv().GetInt("mod_Turret1", 0), 1);
    f.data->UnlockSkill(ESkill::SimpleShot);
    EXPECT_TRUE(f.data->IsUnlockSkill(ESkill::SimpleShot));
    f.kv().SetInt("SimpleShot1", 2);  // another writer's 2 is not true
    EXPECT_FALSE(f.data->IsUnlockSkill(ESkill::SimpleShot));
}

// Broken JSON gives the same empty result as no record at all, so the log is the only sign of the
// damage. A count of exactly one rules out both silence and a repeated report.
TEST(DataManager, UnreadableRecordReadsAsDefaultWithOneErrorNamingTheKey) {
    Saved f;
    f.kv().SetString("SKILLMANAGER1", "{not json");
    EXPECT_FALSE(f.data->GetSkillManagerSave().has_value());
    EXPECT_EQ(f.world->log().count("SKILLMANAGER1"), 1u);
}

// Only going into pause raises the event. Coming back adds nothing, so the count is still 1 before
// Quit raises it to 2.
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
    // The unnamed stream closes at the end of this statement, so the file is complete and no
    // longer held open when the delete runs.
    std::ofstream(f.dataDir / "Quest_1") << "{}";
    f.data->DeleteSaveFiles();
    EXPECT_FALSE(std::filesystem::exists(f.dataDir / "Quest_1"));
    EXPECT_TRUE(std::filesystem::exists(f.dataDir / "store.db"));
    EXPECT_EQ(f.data->GetLevel(), 5);
}

// The data folder may be any folder the user named, a home folder even.
TEST(DataManager, DeleteSaveFilesRemovesOnlyTheQuestFiles) {
    Saved f;
    // The near misses set the limits of the match: MyQuest_1 has the word in the wrong place, and
    // questinventory differs from a removed name only in case.
    const char* kept[] = {"notes.txt", "analytics.jsonl", "MyQuest_1", "questinventory"};
    const char* gone[] = {"QuestInventory", "Quest_1", "Quest_race"};
    for (const char* n : kept) std::ofstream(f.dataDir / n) << "mine";
    for (const char* n : gone) std::ofstream(f.dataDir / n) << "{}";
    // A folder whose name fits the Quest_ pattern must stay, since the delete is for files only.
    std::filesystem::create_directory(f.dataDir / "Quest_folder");
    f.data->DeleteSaveFiles();
    for (const char* n : kept) EXPECT_TRUE(std::filesystem::exists(f.dataDir / n)) << n;
    for (const char* n : gone) EXPECT_FALSE(std::filesystem::exists(f.dataDir / n)) << n;
    EXPECT_TRUE(std::filesystem::exists(f.dataDir / "Quest_folder"));
}
