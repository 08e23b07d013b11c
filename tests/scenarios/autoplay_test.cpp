// The autoplay bot in whole-game runs: it clears the first map and ends the
// level at the base ship's console, spending its nuts between levels; the
// same seed plays the same game.
#include <gtest/gtest.h>

#include "run_game.h"

namespace {

TEST(Autoplay, ClearsTheFirstMapAndEndsTheLevelAtTheConsole) {
    TempDir data;
    // The bot first watches the three videos of the armor chest by the landing.
    const std::string dump = (data.path / "dump.json").string();
    GameRun r = RunGame(
        {"--headless", "--autoplay", "--frames", "2400", "--data-dir", data.str(), "--dump", dump});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(StoredValue(data.path, "LEVEL1"), "2");
    // The dump tells where the frames went: the first level cleared at the
    // first try, its videos and its fight, and the second one begun.
    const nlohmann::json levels = ReadJson(dump)["autoplay"]["levels"];
    ASSERT_EQ(levels.size(), 2u) << levels;
    EXPECT_EQ(levels[0]["level"], 1);
    EXPECT_EQ(levels[0]["tries"], 1);
    EXPECT_EQ(levels[0]["cleared"], true);
    EXPECT_GT(levels[0]["activity"].value("ad", 0), 0);
    EXPECT_GT(levels[0]["activity"].value("fight", 0), 0);
    EXPECT_EQ(levels[1]["level"], 2);
    EXPECT_EQ(levels[1]["firstFrame"].get<long>(), levels[0]["frames"].get<long>() + 1);
}

// When the first map is done the bot gets the first thing of its list it
// lacks: the splashing skill, into a free skill slot at once (bought, or
// owned already); short of its price it saves up rather than buy a module.
TEST(Autoplay, SpendsItsNutsBetweenLevels) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, int>> stored;
        bool equipped;
    } cases[] = {
        {"buys the skill", {{"CURRENCYSOFT1", 150}}, true},
        {"puts in the skill it owns", {{"ElectroBall1", 1}}, true},
        {"saves up for it", {{"CURRENCYSOFT1", 20}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data;
        ASSERT_TRUE(SeedStoreValues(data.path, c.stored));
        GameRun r =
            RunGame({"--headless", "--autoplay", "--frames", "2400", "--data-dir", data.str()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(StoredValue(data.path, "LEVEL1"), "2");
        EXPECT_EQ(StoredValue(data.path, "SKILLMANAGER1") == R"({"listSkill":[4,1,0]})",
                  c.equipped);
        // Whatever it buys, it buys nothing else that stay.
        for (const char* module : {"mod_Turret1", "mod_Regen1", "mod_Shield1"})
            EXPECT_EQ(StoredValue(data.path, module), std::nullopt) << module;
        EXPECT_EQ(StoredValue(data.path, "ElectroBall1").has_value(), c.equipped);
    }
}

// The third map's helicopter fires homing salvos at whatever brushes its
// reach, and a salvo takes more than half the life: the bot clears that map
// and fights the next one without a death, whatever the seed.
TEST(Autoplay, ClearsTheThirdMapAndFightsTheFourthWithoutDying) {
    for (const char* seed : {"2", "4", "7"}) {
        SCOPED_TRACE(seed);
        TempDir data;
        ASSERT_TRUE(SeedStoreValues(data.path, {{"LEVEL1", 3}}));
        const std::string dump = (data.path / "dump.json").string();
        GameRun r = RunGame({"--headless", "--autoplay", "--seed", seed, "--frames", "7000",
                             "--data-dir", data.str(), "--dump", dump});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(StoredValue(data.path, "LEVEL1"), "4");
        const nlohmann::json levels = ReadJson(dump)["autoplay"]["levels"];
        ASSERT_EQ(levels.size(), 2u) << levels;
        for (const nlohmann::json& l : levels) EXPECT_EQ(l["tries"], 1) << l;
    }
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
    TempDir data;
    nlohmann::json dumps[2];
    for (int run = 0; run < 2; ++run) {
        const std::string dump = (data.path / ("run" + std::to_string(run) + ".json")).string();
        GameRun r =
            RunGame({"--headless", "--autoplay", "--seed", "7", "--frames", "1500", "--data-dir",
                     (data.path / std::to_string(run)).string(), "--dump", dump});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        dumps[run] = ReadJson(dump);
    }
    ASSERT_TRUE(dumps[0].is_object());
    // By then the bot has shot some of the map down: not an idle run.
    EXPECT_LT(dumps[0]["map"]["enemies"], dumps[0]["map"]["totalEnemies"]);
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
