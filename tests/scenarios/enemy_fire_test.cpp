// Enemies firing at the player in whole-game runs: on the helicopter range
// (scripts/helicopter_range.txt) the helicopter's missile salvoes bring the
// standing player's life down, and none of them comes back at the helicopter.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

using nlohmann::json;

const json* FindTarget(const json& dump, const std::string& name) {
    for (const auto& t : dump["targets"])
        if (t["name"] == name) return &t;
    return nullptr;
}

TEST(EnemyFire, TheHelicoptersMissilesBringThePlayersLifeDown) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "HelicopterRange", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("helicopter_range.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json before = ReadJson(dir.path / "heli_before.json");
    const json after = ReadJson(dir.path / "heli_after.json");
    ASSERT_TRUE(before.is_object() && after.is_object()) << r.output;

    EXPECT_EQ(before["player"]["life"], before["player"]["lifeMax"]) << "untouched at first";
    EXPECT_LT(after["player"]["life"].get<double>(), before["player"]["life"].get<double>());
    EXPECT_EQ(after["gameState"], "Playing");

    // The helicopter is the only thing that fires: its own missiles never hit it.
    for (const json* d : {&before, &after}) {
        const json* heli = FindTarget(*d, "Helicopter");
        ASSERT_TRUE(heli) << d->dump();
        EXPECT_EQ((*heli)["life"], (*heli)["lifeMax"]);
        EXPECT_EQ((*heli)["dead"], false);
    }
}

}  // namespace
