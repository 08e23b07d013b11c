// The player's equipped skills survive a respawn through the save data.
#include <cstdlib>
#include <filesystem>

#include "core/data_manager.h"
#include "player/player_tps.h"
#include "skill_world.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"

namespace combat_test {
namespace {

// The player with its skill manager on the same object: its respawn writes
// its slots, empties them and replays the record.
class SkilledPlayer : public PlayerTPS {
    ENG_TYPE(SkilledPlayer, PlayerTPS)
  public:
    SkillManager* skills = nullptr;
};

class SkillSaveTest : public SkillWorld {
  protected:
    // The store goes into the world first, from the folder of dir, which as a member is already
    // built when this body runs.
    SkillSaveTest() {
        test_support::AddStore(world, dir.path());
        data = world.CreateObject("DataManager")->AddComponent<DataManager>();
        eng::Object* o = world.CreateObject("Player");
        player = o->AddComponent<SkilledPlayer>();
        player->skills = o->AddComponent<SkillManager>();
    }
    eng::KeyValueStore& kv() { return *world.Get<eng::KeyValueStore>(); }

    test_support::TempFolder dir{"skills"};
    DataManager* data = nullptr;
    SkilledPlayer* player = nullptr;
};

TEST_F(SkillSaveTest, RespawnRestoresTheSavedSlots) {
    SkillManager* m = player->skills;
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot), 0);
    // Slot 1 stays empty on purpose, so the record needs a gap in the middle and a shifted slot
    // would show.
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::ChargedExplosiveShot), 2);
    eng::Ref<BaseSkill> before = eng::RefOf(m->GetSkill(0));
    int unequips = 0;
    m->OnUnEquipSkill.AddListener([&](int) { ++unequips; });

    player->Respawn({0, 0, 0});
    // The list holds enum numbers by slot: 4 for SimpleShot, 0 for the empty slot, 3 for
    // ChargedExplosiveShot.
    EXPECT_EQ(kv().GetString("SKILLMANAGER1", ""), R"({"listSkill":[4,0,3]})");
    // Two of the three slots were filled, so emptying them raises the event twice; the empty slot
    // adds nothing.
    EXPECT_EQ(unequips, 2);
    ASSERT_NE(m->GetSkill(0), nullptr);
    EXPECT_NE(m->GetSkill(0), before.get()) << "a fresh instance";
    EXPECT_EQ(m->GetSkill(0)->SkillEnum, ESkill::SimpleShot);
    EXPECT_EQ(m->GetSkill(1), nullptr);
    ASSERT_NE(m->GetSkill(2), nullptr);
    EXPECT_EQ(m->GetSkill(2)->SkillEnum, ESkill::ChargedExplosiveShot);
    EXPECT_EQ(data->GetSkillManagerSave(), (std::vector<ESkill>{ESkill::SimpleShot, ESkill::NONE,
                                                                ESkill::ChargedExplosiveShot}));
}

TEST_F(SkillSaveTest, ReplayEquipsWhatFits) {
    // Six entries meet three slots: 2 fills slot 0 and the two zeros leave slots 1 and 2 empty. Of
    // the entries past the end (1, 0, 8), only the non-zero ones log a line, which makes two.
    kv().SetString("SKILLMANAGER1", R"({"listSkill":[2,0,0,1,0,8]})");
    auto saved = data->GetSkillManagerSave();
    ASSERT_TRUE(saved);
    player->skills->LoadSave(*saved);
    EXPECT_EQ(player->skills->GetSave(),
              (std::vector<ESkill>{ESkill::PlasmaShoots, ESkill::NONE, ESkill::NONE}));
    EXPECT_EQ(world.log().count("prevent outOfBound"), 2u);
}

TEST_F(SkillSaveTest, AnEditedRecordOfAMillionEntriesCostsAFewLines) {
    std::string stored = R"({"listSkill":[)";
    for (int i = 0; i < 1'000'000; ++i) stored += i ? ",4" : "4";
    kv().SetString("SKILLMANAGER1", stored + "]}");
    auto saved = data->GetSkillManagerSave();
    ASSERT_TRUE(saved);
    // Entries 3 to 63 each log one line, 64 - 3 = 61, and the rest of the million add none.
    player->skills->LoadSave(*saved);
    EXPECT_EQ(player->skills->GetSave(),
              (std::vector<ESkill>{ESkill::SimpleShot, ESkill::SimpleShot, ESkill::SimpleShot}));
    // Past the three slots, up to the 64th entry.
    EXPECT_EQ(world.log().count("prevent outOfBound"), 61u);
}

TEST_F(SkillSaveTest, NothingStoredKeepsTheSlots) {
    // This has to run before Save() below, which writes the key. No record gives an empty
    // optional, which differs from a record of empty slots.
    EXPECT_FALSE(data->GetSkillManagerSave().has_value());
    player->skills->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::Laser), 0);
    // Save() writes the current slots without a respawn; Laser is stored as 10.
    data->Save();
    EXPECT_EQ(kv().GetString("SKILLMANAGER1", ""), R"({"listSkill":[10,0,0]})");
}

}  // namespace
}  // namespace combat_test
