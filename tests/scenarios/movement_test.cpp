// Every way of moving, one after the other, on the test level from its
// script (scripts/testlevel_moves.txt): walk, jump, the double jump that
// calls the armor, then the hover, the flight, the turbo and a dive that
// lands. The dumps show each stage; the log shows both machines' changes in
// the order they happened.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

using nlohmann::json;

// The "A -> B" changes a state machine logged, in order.
std::vector<std::string> Transitions(const std::string& output, const std::string& machine) {
    std::vector<std::string> out;
    std::istringstream lines(output);
    const std::string prefix = "[" + machine + "] ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0 && line.find(" -> ") != std::string::npos)
            out.push_back(line.substr(prefix.size()));
    return out;
}

TEST(Movement, TestLevelRunsThroughEveryMoveAndLandsStanding) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "TestLevel", "--frames", "2000", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("testlevel_moves.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = [&](const char* stage) {
        return ReadJson(dir.path / ("moves_" + std::string(stage) + ".json"))["player"];
    };

    const json walked = dump("walked");
    EXPECT_EQ(walked["playerState"], "Default");
    EXPECT_EQ(walked["grounded"], true);
    EXPECT_GT(walked["position"][2].get<double>(), 3);
    EXPECT_EQ(walked["wearingArmor"], false);

    // The refused hover called the armor; its pieces are on.
    const json armored = dump("armored");
    EXPECT_EQ(armored["playerState"], "Default");
    EXPECT_EQ(armored["grounded"], true);
    EXPECT_EQ(armored["armorAssembled"], true);

    const json hover = dump("hover");
    EXPECT_EQ(hover["playerState"], "StationnaryFly");
    EXPECT_EQ(hover["controllerState"], "StationnaryFly");
    EXPECT_GT(hover["position"][1].get<double>(), 5);

    const json fly = dump("fly");
    EXPECT_EQ(fly["playerState"], "Fly");
    EXPECT_EQ(fly["controllerState"], "Fly");
    EXPECT_GT(fly["position"][2].get<double>(), hover["position"][2].get<double>() + 3);

    // The turbo is the same flight at a higher speed.
    const json turbo = dump("turbo");
    EXPECT_EQ(turbo["playerState"], "FlyTurbo");
    EXPECT_EQ(turbo["controllerState"], "Fly");

    // Landed from the dive: walking, on the floor, upright.
    const json landed = dump("landed");
    EXPECT_EQ(landed["playerState"], "Default");
    EXPECT_EQ(landed["controllerState"], "Default");
    EXPECT_EQ(landed["grounded"], true);
    EXPECT_NEAR(landed["position"][1].get<double>(), 0, 0.05);
    EXPECT_NEAR(landed["up"][1].get<double>(), 1, 1e-3) << landed["up"];
    EXPECT_EQ(landed["wearingArmor"], true);

    EXPECT_EQ(Transitions(r.output, "StatePlayerManager"),
              (std::vector<std::string>{"NONE -> Default", "Default -> StationnaryFly",
                                        "StationnaryFly -> Default", "Default -> StationnaryFly",
                                        "StationnaryFly -> Fly", "Fly -> FlyTurbo",
                                        "FlyTurbo -> Default"}))
        << r.output;
    // The refused hover never reached the controllers; the turbo is no change there.
    EXPECT_EQ(Transitions(r.output, "StateControllerManager"),
              (std::vector<std::string>{"NONE -> Default", "Default -> StationnaryFly",
                                        "StationnaryFly -> Fly", "Fly -> Default"}))
        << r.output;
}

}  // namespace
