// The autoplay bot in whole-game runs: it clears the first map and ends the
// level at the base ship's console, spending its nuts between levels; the
// same seed plays the same game.
#include <gtest/gtest.h>

#include "run_game.h"

namespace {

TEST(Autoplay, ClearsTheFirstMapAndEndsTheLevelAtTheConsole) {
    TempDir data;
    // The bot first watches the three videos of the armor chest by the landing.
    GameRun r = RunGame({"--headless", "--autoplay", "--frames", "2400", "--data-dir", data.str()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(StoredValue(data.path, "LEVEL1"), "2");
}

// With nuts to spare when the first map is done, the bot buys the module it
// wants most (the shop's item, worn at once) before it goes on.
TEST(Autoplay, SpendsItsNutsBetweenLevels) {
    TempDir data;
    ASSERT_TRUE(SeedStoreValues(data.path, {{"CURRENCYSOFT1", 150}}));
    GameRun r = RunGame({"--headless", "--autoplay", "--frames", "2400", "--data-dir", data.str()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(StoredValue(data.path, "LEVEL1"), "2");
    EXPECT_EQ(StoredValue(data.path, "mod_Turret1"), "1");
    EXPECT_EQ(StoredValue(data.path, "PLAYER_MODULES1"), R"({"modEquiped":[0,-1,-1]})");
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
