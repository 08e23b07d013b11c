// The player's module slots: equipping into the first empty slot or a given
// one, the refusals, unequipping, the stored record written on every equip
// and replayed at launch and at the respawn, and bad stored records.
#include <vector>

#include "modules_world.h"

namespace {

using M = ModuleType;

// Equip without an index takes the lowest empty slot and rewrites the whole record before it
// returns, so the store can be checked after each call without running a frame.
TEST_F(ModulesTest, EquipFillsTheFirstEmptySlotsAndSavesEachTime) {
    Build();
    std::vector<std::pair<int, M>> equips;
    Manager().onEquipModule.AddListener([&](int i, M t) { equips.push_back({i, t}); });
    ASSERT_TRUE(Manager().Equip(M::Shield));
    // The record holds one number per slot, in slot order: the kind's enum value, or -1 for an
    // empty slot. Shield is 1 and Regen is 4.
    EXPECT_EQ(store().GetString("PLAYER_MODULES1"), R"({"modEquiped":[1,-1,-1]})");
    ASSERT_TRUE(Manager().Equip(M::Regen));
    EXPECT_EQ(Save(), (std::vector<M>{M::Shield, M::Regen, M::NONE}));
    EXPECT_EQ(store().GetString("PLAYER_MODULES1"), R"({"modEquiped":[1,4,-1]})");
    EXPECT_EQ(equips, (std::vector<std::pair<int, M>>{{0, M::Shield}, {1, M::Regen}}));
    // The clone sits under its slot, facing the slot's way, at the kind's level.
    BaseModule* regen = Manager().GetModule(1);
    ASSERT_NE(regen, nullptr);
    EXPECT_EQ(regen->Type, M::Regen);
    EXPECT_EQ(regen->owner(), player);
    EXPECT_EQ(regen->gameObject().parent(), Manager()._slots[1].get());
    const glm::quat slotRot = Manager()._slots[1]->transform().rotation();
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    // Its absolute value is what tells that the two match.
    EXPECT_NEAR(std::abs(glm::dot(regen->transform().rotation(), slotRot)), 1, 1e-5f);
    EXPECT_EQ(Manager().GetEmptyIndex(), 2);
    EXPECT_EQ(Manager().GetEmptySlot(), Manager()._slots[2].get());
}

// Each refusal returns false, logs one warning, and leaves both the slots and the stored text
// alone.
TEST_F(ModulesTest, RefusalsChangeNothingAndSayWhy) {
    Build();
    // Shield in the middle leaves slots 0 and 2 empty. The duplicate and the NONE rows can then
    // aim at an empty slot, so it is the kind that gets refused and not the place.
    ASSERT_TRUE(Manager().Equip(M::Shield, 1));
    const std::string stored = store().GetString("PLAYER_MODULES1");
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Each gets the
        // manager as its argument.
        bool (*act)(ModulesManager&);
        const char* line;
    } cases[] = {
        {"the same kind twice, even elsewhere",
         [](ModulesManager& m) { return m.Equip(M::Shield, 0); },
         "[ModulesManager] Cant equip multiple same module. (Can be changed if you will)"},
        {"an occupied slot", [](ModulesManager& m) { return m.Equip(M::Turret, 1); },
         "[ModulesManager] The slot at index 1 is not empty."},
        {"an empty slot unequipped", [](ModulesManager& m) { return m.Unequip(2); },
         "[ModulesManager] The slot at index 2 is already empty. You cant unequip"},
        {"no kind", [](ModulesManager& m) { return m.Equip(M::NONE, 0); },
         "[ModulesManager] Cant load module NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world().log().clearCaptured();
        EXPECT_FALSE(c.act(Manager()));
        EXPECT_EQ(Lines(eng::LogLevel::Warning, c.line), 1u);
        EXPECT_EQ(Save(), (std::vector<M>{M::NONE, M::Shield, M::NONE}));
        EXPECT_EQ(store().GetString("PLAYER_MODULES1"), stored);
    }
    // Turret goes into slot 0 and Regen into slot 2. ShockWave is not equipped anywhere, so only
    // the lack of a slot can refuse it.
    ASSERT_TRUE(Manager().Equip(M::Turret));
    ASSERT_TRUE(Manager().Equip(M::Regen));
    world().log().clearCaptured();
    EXPECT_FALSE(Manager().Equip(M::ShockWave));
    EXPECT_EQ(Lines(eng::LogLevel::Warning, "[ModulesManager] All slots are full"), 1u);
}

// Unequip frees the slot and the kind immediately, although the module object itself lives until
// the frame ends.
TEST_F(ModulesTest, AnUnequippedSlotIsFreeInTheSameFrame) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Turret, 0));
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    eng::Ref<BaseModule> turret = eng::RefOf(Manager().GetModule(0));
    std::vector<std::pair<int, M>> unequips;
    Manager().onUnequipModule.AddListener([&](int i, M t) { unequips.push_back({i, t}); });
    ASSERT_TRUE(Manager().Unequip(0));
    EXPECT_TRUE(Manager().IsSlotEmpty(0));
    EXPECT_FALSE(Manager().IsEquiped(M::Turret));
    EXPECT_EQ(unequips, (std::vector<std::pair<int, M>>{{0, M::Turret}}));
    // Equipped before any frame has run, so the old Turret object still exists at this point. The
    // slot must not count it as an occupant.
    ASSERT_TRUE(Manager().Equip(M::ShockWave, 0));
    EXPECT_EQ(Save(), (std::vector<M>{M::ShockWave, M::NONE, M::NONE}));
    Frame();
    EXPECT_FALSE(turret) << "the unequipped module is gone at the end of the frame";
    // The end of the frame removes the old module only. The one equipped into the same slot
    // meanwhile stays.
    EXPECT_EQ(Manager().GetModule(0)->Type, M::ShockWave);
}

TEST_F(ModulesTest, GetModuleOutsideTheSlotsIsNone) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Turret, 0));
    // Below the range, one past the last slot, and an empty slot inside the range all give null,
    // so a caller cannot tell a bad index from an empty slot.
    for (int i : {-1, Manager().NbSlots(), 1}) EXPECT_EQ(Manager().GetModule(i), nullptr) << i;
    EXPECT_NE(Manager().GetModule(0), nullptr);
}

// Reset clears the slots without raising onUnequipModule, so a listener that mirrors the slots
// through that event does not hear of it.
TEST_F(ModulesTest, ResetEmptiesEverySlotWithoutEvents) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Turret));
    ASSERT_TRUE(Manager().Equip(M::Shield));
    int unequips = 0;
    Manager().onUnequipModule.AddListener([&](int, M) { ++unequips; });
    Manager().Reset();
    EXPECT_EQ(unequips, 0);
    EXPECT_EQ(Manager().GetEmptyIndex(), 0);
    EXPECT_FALSE(Manager().IsEquiped(M::Shield));
}

// Records stored at an earlier launch, replayed when the player wakes: the
// kinds fill the slots from the first one in saved order, and the replay
// writes nothing.
TEST_F(ModulesTest, StoredRecordIsReplayedAtLaunch) {
    // Entries are taken in order, -1 is skipped, and each kind goes to the first empty slot, so a
    // saved position is not kept: [3,-1,0] puts Turret in slot 1. An unknown number costs one
    // error and its neighbours still load, as with 7 and -2 around 0. An entry that is no number
    // rejects the whole list, even the valid 0 before it.
    const struct {
        const char* stored;
        std::vector<M> slots;
        size_t errors;
        const char* why;
    } cases[] = {
        {R"({"modEquiped":[-1,0,-1]})", {M::Turret, M::NONE, M::NONE}, 0, "packed from slot 0"},
        {R"({"modEquiped":[3,-1,0]})", {M::ShockWave, M::Turret, M::NONE}, 0, "in saved order"},
        {R"({"modEquiped":[7,0,-2]})", {M::Turret, M::NONE, M::NONE}, 2, "unknown kinds dropped"},
        {R"({"modEquiped":[1,1]})", {M::Shield, M::NONE, M::NONE}, 0, "a kind once"},
        {"{}", {M::NONE, M::NONE, M::NONE}, 0, "nothing stored yet"},
        {"garbage", {M::NONE, M::NONE, M::NONE}, 1, "not JSON"},
        {R"({"modEquiped":"0"})", {M::NONE, M::NONE, M::NONE}, 1, "not a list"},
        {R"({"modEquiped":[0,"x"]})", {M::NONE, M::NONE, M::NONE}, 1, "not kinds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        FreshLaunch();
        // Stored after FreshLaunch, which deletes this key, and before Build, whose waking player
        // replays it.
        store().SetString("PLAYER_MODULES1", c.stored);
        Build();
        EXPECT_EQ(Save(), c.slots);
        EXPECT_EQ(Errors(), c.errors);
        // The text is unchanged even when the slots came out packed or the record was unreadable.
        // Launch does not repair what is stored.
        EXPECT_EQ(store().GetString("PLAYER_MODULES1"), c.stored);
    }
}

// An edited record of a million entries: a few dozen lines, not a million,
// at launch (and at every respawn).
TEST_F(ModulesTest, AnEditedRecordOfAMillionEntriesCostsAFewLines) {
    // The two rows reach different refusals: 7 is an unknown kind each time, while 0 is equipped
    // once and is a duplicate from then on.
    const struct {
        const char* entry;
        std::vector<M> slots;
    } cases[] = {{"7", {M::NONE, M::NONE, M::NONE}}, {"0", {M::Turret, M::NONE, M::NONE}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        FreshLaunch();
        std::string stored = "{\"modEquiped\":[";
        for (int i = 0; i < 1'000'000; ++i) stored += std::string(i ? "," : "") + c.entry;
        store().SetString("PLAYER_MODULES1", stored + "]}");
        Build();
        EXPECT_EQ(Save(), c.slots);
        // With 64 entries read, one line for each still fits under 200 beside the launch's own
        // lines. A line for each of the million would not.
        EXPECT_LE(world().log().captured().size(), 200u);
        EXPECT_EQ(Lines(eng::LogLevel::Error, "only the first 64 are read"), 1u);
    }
}

TEST_F(ModulesTest, EquippedSlotsSurviveARestart) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Turret, 0));
    ASSERT_TRUE(Manager().Equip(M::ShockWave, 2));
    ResetWorld();
    Build();
    // Saved as slots 0 and 2, the two modules come back in 0 and 1, because the replay packs them.
    EXPECT_EQ(Save(), (std::vector<M>{M::Turret, M::ShockWave, M::NONE}));
    EXPECT_EQ(Errors(), 0u);
}

// Death deactivates the slots, and the return to Home replays the record within the setState call,
// before another frame runs.
TEST_F(ModulesTest, RespawnReplaysTheRecordPackedAndHidesTheModulesWhileDead) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Turret, 1));
    ASSERT_TRUE(Manager().Equip(M::Regen, 2));
    eng::Ref<BaseModule> old = eng::RefOf(Manager().GetModule(1));
    player->TakeDamage(10000);
    ASSERT_TRUE(player->IsDead());
    for (auto& slot : Manager()._slots) EXPECT_FALSE(slot->activeInHierarchy());
    game->setState(Game::States::Home);
    EXPECT_EQ(Save(), (std::vector<M>{M::Turret, M::Regen, M::NONE}));
    // The record was [-1,0,4] before the death. After a respawn the stored text is packed too,
    // unlike after a launch, where it stays as it was.
    EXPECT_EQ(store().GetString("PLAYER_MODULES1"), R"({"modEquiped":[0,4,-1]})");
    for (auto& slot : Manager()._slots) EXPECT_TRUE(slot->activeInHierarchy());
    Frame();
    // The old module is checked after a frame because destruction waits for the frame's end. The
    // Turret now in slot 0 is a new object.
    EXPECT_FALSE(old);
    EXPECT_EQ(Manager().GetModule(0)->Type, M::Turret);
}

}  // namespace
