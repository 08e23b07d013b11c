// The armor call in the sandbox, from its script (scripts/sandbox_moves.txt)
// played on the on-screen controls: a double jump without the armor calls
// it instead of hovering; once its pieces are on, the same buttons hover,
// fly, turbo-fly, and a dive lands on open ground, armor still worn.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

using nlohmann::json;

TEST(ArmorCall, SandboxDoubleJumpCallsTheArmorThenItFliesAndLands) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "Sandbox", "--frames", "2000", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("sandbox_moves.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = [&](const char* stage) {
        return ReadJson(dir.path / ("sandbox_" + std::string(stage) + ".json"));
    };

    const json walked = dump("walked")["player"];
    EXPECT_EQ(walked["grounded"], true);
    EXPECT_LT(walked["position"][2].get<double>(), -5);
    EXPECT_EQ(walked["wearingArmor"], false);

    // Right after the double jump: no hover, the armor called, its pieces on their way.
    const json called = dump("called")["player"];
    EXPECT_EQ(called["playerState"], "Default");
    EXPECT_EQ(called["controllerState"], "Default");
    EXPECT_EQ(called["grounded"], false);
    EXPECT_EQ(called["wearingArmor"], true);
    EXPECT_EQ(called["armorAssembled"], false);

    const json armored = dump("armored")["player"];
    EXPECT_EQ(armored["armorAssembled"], true);
    EXPECT_EQ(armored["grounded"], true);

    // Hovering, the view turned a quarter to the left.
    const json hover = dump("hover");
    EXPECT_EQ(hover["player"]["playerState"], "StationnaryFly");
    EXPECT_GT(hover["player"]["position"][1].get<double>(), 5);
    EXPECT_NEAR(hover["orbit"]["targetYaw"].get<double>(), -90, 1) << hover["orbit"];

    // The flight goes where the view looks: to the left.
    const json fly = dump("fly")["player"];
    EXPECT_EQ(fly["playerState"], "Fly");
    EXPECT_LT(fly["position"][0].get<double>(), hover["player"]["position"][0].get<double>() - 3);
    EXPECT_EQ(dump("turbo")["player"]["playerState"], "FlyTurbo");

    const json landed = dump("landed");
    EXPECT_EQ(landed["gameState"], "Playing");
    EXPECT_EQ(landed["player"]["playerState"], "Default");
    EXPECT_EQ(landed["player"]["controllerState"], "Default");
    EXPECT_EQ(landed["player"]["grounded"], true);
    EXPECT_NEAR(landed["player"]["up"][1].get<double>(), 1, 1e-3) << landed["player"]["up"];
    EXPECT_LT(landed["player"]["position"][0].get<double>(), -15);
    EXPECT_EQ(landed["player"]["wearingArmor"], true);
    EXPECT_EQ(landed["player"]["armorAssembled"], true);
}

}  // namespace
