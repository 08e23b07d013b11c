// The player's skill slots and module record: the stored list replayed, the
// shop's special shots, and the module record read at wake.
#include "player_entity_fixture.h"

namespace {

TEST_F(PlayerEntityTest, StoredSkillListReplacesTheDefaultOnTheFirstFrame) {
    // The list must be in the store before Build, since the slots already hold it when Build
    // returns. The ids map to slots in order: 2 gives PlasmaShoots in slot 0, 0 leaves slot 1
    // empty and 3 gives ChargedExplosiveShot in slot 2.
    store().SetString("SKILLMANAGER1", R"({"listSkill":[2,0,3]})");
    Build();
    EXPECT_EQ(Slots(), (std::vector<ESkill>{ESkill::PlasmaShoots, ESkill::NONE,
                                            ESkill::ChargedExplosiveShot}));
    // Replaying with nothing stored changes nothing.
    store().DeleteKey("SKILLMANAGER1");
    player->LoadSkillSave();
    EXPECT_EQ(Slots()[0], ESkill::PlasmaShoots);
}

TEST_F(PlayerEntityTest, SpecialShotsGoToTheirSlotsAndUnlockOnce) {
    struct Case {
        const char* name;
        void (*call)(PlayerTPS&);
        int slot;
        ESkill skill;
        const char* flag;  // stored key, empty when the call stores nothing
    } cases[] = {
        {"double shot", [](PlayerTPS& p) { p.EquipSkill_DoubleShot(); }, 0, ESkill::PlasmaShoots,
         ""},
        {"monumental shot", [](PlayerTPS& p) { p.EquipSkill_MonumentalShot(); }, 1,
         ESkill::ChargedExplosiveShot, ""},
        {"unlock double purple", [](PlayerTPS& p) { p.Unlock_DoublePurple(); }, 0,
         ESkill::PlasmaShoots, "DOUBLE_PURPLE1"},
        {"unlock monumental", [](PlayerTPS& p) { p.Unlock_MonumentalShot(); }, 2,
         ESkill::ChargedExplosiveShot, "MONUMENTAL_SHOT1"},
    };
    Build();
    int doublePurple = 0, monumental = 0;
    player->OnEquip_DoublePurple.AddListener([&] { ++doublePurple; });
    player->OnEquip_Monumental.AddListener([&] { ++monumental; });
    for (const Case& c : cases) {
        // Slots are emptied before the call, so a skill left by the previous case cannot pass for
        // this one's: the double shot and the double purple unlock both put PlasmaShoots in slot
        // 0.
        skills->ResetManager();
        c.call(*player);
        EXPECT_EQ(Slots()[size_t(c.slot)], c.skill) << c.name;
        if (*c.flag) {
            EXPECT_EQ(store().GetInt(c.flag), 1) << c.name;
            // Bought twice: the second unlock equips nothing.
            skills->ResetManager();
            c.call(*player);
            EXPECT_EQ(Slots()[size_t(c.slot)], ESkill::NONE) << c.name;
        }
    }
    // The four cases make six calls, two of them to each unlock, yet each event counts 1. The
    // plain equip calls raise neither event, and a repeated unlock raises nothing.
    EXPECT_EQ(doublePurple, 1);
    EXPECT_EQ(monumental, 1);
    EXPECT_TRUE(player->IsUnlocked_DoublePurple());
    EXPECT_TRUE(player->IsUnlocked_MonumentalShot());
}

TEST_F(PlayerEntityTest, ModuleRecordIsReadAtWakeAndReplayedIntoTheSlots) {
    store().SetString("PLAYER_MODULES1", R"({"modEquiped":[-1,0,3]})");
    Build();
    const auto save = player->GetModuleManagerSave();
    ASSERT_TRUE(save.modEquiped);
    // In this record -1 is the empty entry and 0 is a real module, Turret, unlike the skill list
    // where 0 means empty. The record keeps the gap at its front.
    EXPECT_EQ(*save.modEquiped, (std::vector<ModuleType>{ModuleType::NONE, ModuleType::Turret,
                                                         ModuleType::ShockWave}));
    // The replay fills the slots from the first one and writes nothing back.
    const auto live = player->modulesManager()->GetSave();
    EXPECT_EQ(*live.modEquiped, (std::vector<ModuleType>{ModuleType::Turret, ModuleType::ShockWave,
                                                         ModuleType::NONE}));
    EXPECT_EQ(store().GetString("PLAYER_MODULES1"), R"({"modEquiped":[-1,0,3]})");
    // There are three slots although only two modules were stored to fill them.
    EXPECT_EQ(player->modulesManager()->NbSlots(), 3);
    EXPECT_EQ(player->modulesManager()->owner(), player);
}

}  // namespace
