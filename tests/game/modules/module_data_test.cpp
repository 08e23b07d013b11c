// Module definitions: the stored level of each kind, its bounds, the price
// table and the purchase of a level.
#include <vector>

#include "modules_world.h"

namespace {

// Takes each kind's definition from the built sandbox and checks its identity, its first level,
// its template and its price table. The save name is "SUITMOD_" followed by the kind's number, so
// ShockWave, number 3, gives SUITMOD_3.
TEST_F(ModulesTest, EachKindHasADefinitionStoredUnderItsNumber) {
    Build();
    // The names are spelled out rather than computed from the enum. Renumbering ModuleType would
    // make an already stored level load into another kind, and these literals make such a change
    // fail here.
    const struct {
        ModuleType kind;
        const char* key;
    } cases[] = {{ModuleType::Turret, "SUITMOD_0"},
                 {ModuleType::Shield, "SUITMOD_1"},
                 {ModuleType::NutMultiplier, "SUITMOD_2"},
                 {ModuleType::ShockWave, "SUITMOD_3"},
                 {ModuleType::Regen, "SUITMOD_4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SO_Module& so = Def(c.kind);
        EXPECT_EQ(so.moduleEnum, c.kind);
        EXPECT_EQ(so.ComputeSaveName(), c.key);
        EXPECT_EQ(so.Level(), 1);
        ASSERT_NE(GetModuleTemplate(world(), c.kind), nullptr);
        // Every level above the first has its price.
        for (int l = 2; l <= so.MaxLevel(); ++l) EXPECT_EQ(so._levelPrices.count(l), 1u) << l;
    }
    // NONE is a value of the enum but has no definition, so a lookup with it gives null and has to
    // be checked before use.
    EXPECT_EQ(SO_SuitModuleData::GetModuleSO(world(), ModuleType::NONE), nullptr);
}

// A positive amount gives the smaller of start + amount and the maximum, then saves and raises the
// event, even when the level does not move. Zero or less does neither and logs one error.
TEST_F(ModulesTest, AddLevelClampsSavesAndAnnounces) {
    Build();
    const struct {
        int start, max, nb;
        int level;       // afterwards
        bool announced;  // saved and raised
    } cases[] = {
        {4, 5, 3, 5, true},    // past the maximum: stops there
        {5, 5, 1, 5, true},    // already at it: saved and announced all the same
        {1, 5, 1, 2, true},    //
        {2, 5, 0, 2, false},   // refused
        {2, 5, -1, 2, false},  // refused
    };
    SO_Module& so = Def(ModuleType::ShockWave);
    std::vector<std::pair<ModuleType, int>> heard;
    // The event belongs to the world, not to one definition, so the kind comes as an argument. The
    // listener is added once and fills the same list for each row, which is why the list is
    // cleared before each call.
    SO_Module::OnAnyAddLevel(world()).AddListener([&](ModuleType t, int l) {
        heard.push_back({t, l});
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.nb);
        // Writing the fields directly sets up a row without saving or announcing. In the first row
        // 4 + 3 would be 7 and stops at 5.
        so._maxLevel = c.max;
        so._level = c.start;
        // The stored key is the save name SUITMOD_3 with a 1 appended. Without this deletion, the
        // record of an earlier row would still be there and the refused rows could not show that
        // nothing was written.
        store().DeleteKey("SUITMOD_31");
        heard.clear();
        world().log().clearCaptured();
        so.AddLevel(c.nb);
        EXPECT_EQ(so.Level(), c.level);
        // Only the level goes into the record. The maximum stays with the definition.
        if (c.announced) {
            EXPECT_EQ(store().GetString("SUITMOD_31", ""),
                      R"({"_level":)" + std::to_string(c.level) + "}");
            EXPECT_EQ(heard,
                      (std::vector<std::pair<ModuleType, int>>{{ModuleType::ShockWave, c.level}}));
        } else {
            EXPECT_FALSE(store().HasKey("SUITMOD_31"));
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(Lines(eng::LogLevel::Error, "[SO_Module] Cant add 0 or negative level"), 1u);
        }
    }
}

// A definition made without content starts at level 1 with no level left to reach. Raising
// _maxLevel to 2 changes the answer at once.
TEST_F(ModulesTest, IsMaxLevelForANewDefinitionOfOneLevel) {
    SO_Module fresh;
    EXPECT_EQ(fresh.Level(), 1);
    EXPECT_TRUE(fresh.IsMaxLevel());
    fresh._maxLevel = 2;
    EXPECT_FALSE(fresh.IsMaxLevel());
}

// A level stored at an earlier launch, as the save data reads it when it wakes.
TEST_F(ModulesTest, StoredLevelsReadBackAtLaunch) {
    // A number out of range is pulled into 1 to 5 without any log line, whereas a record that
    // cannot be read gives level 1 and exactly one error.
    const struct {
        const char* stored;
        int level;
        size_t errors;
        const char* why;
    } cases[] = {
        {R"({"_level":3})", 3, 0, "as saved"},
        {R"({"_level":3,"_name":"x","_maxLevel":1})", 3, 0, "other members ignored"},
        {R"({"_level":99})", 5, 0, "kept within the maximum"},
        {R"({"_level":0})", 1, 0, "kept above nothing"},
        {"not json", 1, 1, "garbage"},
        {R"({"_level":"3"})", 1, 1, "a level that is no number"},
        {R"({"level":3})", 1, 1, "no level at all"},
        {"[3]", 1, 1, "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The order matters: the fresh launch deletes the stored levels, so the record is written
        // after it, and before Build, which wakes the objects that read it.
        FreshLaunch();
        store().SetString("SUITMOD_01", c.stored);
        Build();
        EXPECT_EQ(Def(ModuleType::Turret).Level(), c.level);
        EXPECT_EQ(Lines(eng::LogLevel::Error, "SUITMOD_01"), c.errors);
        // The same count over all errors shows that the bad record caused no second complaint
        // elsewhere.
        EXPECT_EQ(Errors(), c.errors);
        // The others untouched.
        EXPECT_EQ(Def(ModuleType::Shield).Level(), 1);
    }
}

TEST_F(ModulesTest, LevelBoughtSurvivesARestart) {
    Build();
    data->SetCurrencySoftCount(1000);
    SO_Module& so = Def(ModuleType::Regen);
    ASSERT_TRUE(so.TryBuyNextLevel(*data));
    ASSERT_TRUE(so.TryBuyNextLevel(*data));
    EXPECT_EQ(so.Level(), 3);
    // Prices are keyed by the level being reached, so going from 1 to 3 costs entries 2 and 3.
    EXPECT_EQ(data->GetCurrencySoftCount(), 1000 - so._levelPrices[2] - so._levelPrices[3]);
    // ResetWorld keeps the store, where FreshLaunch would delete the level. The definition held
    // above came from the world that ends here, so it is looked up again after Build.
    ResetWorld();
    Build();
    EXPECT_EQ(Def(ModuleType::Regen).Level(), 3);
    EXPECT_EQ(Errors(), 0u);
}

// A purchase looks up the price of the current level plus one. It is refused at the maximum,
// without a price, or with too small a balance, and a refusal leaves both level and balance as
// they were.
TEST_F(ModulesTest, PurchaseOfALevelPaysOnlyWhatTheTableAsks) {
    Build();
    SO_Module& so = Def(ModuleType::Turret);
    so._maxLevel = 4;
    // The content's prices are replaced, so the rows rest on these numbers alone. A balance of
    // exactly 100 buys level 2, and going from 3 to 4 leaves 1000 - 400 = 600.
    so._levelPrices.clear();
    so._levelPrices[2] = 100;
    so._levelPrices[4] = 400;  // no price for level 3
    const struct {
        int level, balance;
        bool bought;
        int levelAfter, balanceAfter;
        const char* line;
    } cases[] = {
        {1, 100, true, 2, 0, nullptr},
        {1, 99, false, 1, 99, "Not enough nuts for Turret level 2"},
        {2, 1000, false, 2, 1000, "Turret has no price for level 3"},
        {3, 1000, true, 4, 600, nullptr},
        {4, 1000, false, 4, 1000, "Turret is at its maximum level 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.balance);
        so._level = c.level;
        data->SetCurrencySoftCount(c.balance);
        world().log().clearCaptured();
        EXPECT_EQ(so.TryBuyNextLevel(*data), c.bought);
        EXPECT_EQ(so.Level(), c.levelAfter);
        EXPECT_EQ(data->GetCurrencySoftCount(), c.balanceAfter);
        if (c.line) {
            EXPECT_TRUE(world().log().contains(c.line));
        }
    }
    // At level 2 the next price would be entry 3, which is absent. The -1 is a marker and not an
    // amount, so HasNextLevelPrice has to be asked first.
    so._level = 2;
    EXPECT_FALSE(so.HasNextLevelPrice());
    EXPECT_EQ(so.GetNextLevelPrice(), -1);
    so._level = 1;
    EXPECT_TRUE(so.HasNextLevelPrice());
    EXPECT_EQ(so.GetNextLevelPrice(), 100);
}

}  // namespace
