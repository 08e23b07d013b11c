// The menus' buttons named in a script: retry after a loss on the kill floor,
// then back from the game, each pressing the button a finger would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "run_game.h"

namespace {

double Distance(const nlohmann::json& p, float x, float y, float z) {
    const double dx = p[0].get<double>() - x, dy = p[1].get<double>() - y,
                 dz = p[2].get<double>() - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(Menus, ScriptedRetryAndBackGoHomeAndPlayOn) {
    TempDir data;
    auto at = [&](const char* name) { return (data.path / name).string(); };
    // Off the plaza's far edge, retry, walk on, then back.
    const std::string script =
        "at 5 axis Vertical -1\n"
        "at 700 axis Vertical 0\n"
        "at 701 button click retry\n"
        "at 703 dump " +
        at("retry.json") +
        "\n"
        "at 704 axis Vertical 1\n"
        "at 760 axis Vertical 0\n"
        "at 760 dump " +
        at("walked.json") +
        "\n"
        "at 761 button click back\n"
        "at 763 dump " +
        at("back.json") +
        "\n"
        "at 764 quit\n";
    GameRun r = RunGame({"--headless", "--frames", "2000", "--data-dir", data.str(), "--script",
                         WriteScript(data.path, script)});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("no button named"), std::string::npos) << r.output;

    const nlohmann::json retry = ReadJson(at("retry.json"));
    EXPECT_EQ(retry["gameState"], "Playing");
    EXPECT_EQ(retry["player"]["life"], retry["player"]["lifeMax"]);
    EXPECT_LT(Distance(retry["player"]["position"], 0, 0, 0), 0.1);

    const nlohmann::json walked = ReadJson(at("walked.json"));
    ASSERT_GT(Distance(walked["player"]["position"], 0, 0, 0), 1);
    const nlohmann::json back = ReadJson(at("back.json"));
    EXPECT_EQ(back["gameState"], "Playing");
    EXPECT_LT(Distance(back["player"]["position"], 0, 0, 0), 0.1);
}

}  // namespace
