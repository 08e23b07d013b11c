// The screen's answer to hits, in whole-game runs. On the helicopter range
// (scripts/helicopter_hits.txt) every missile that hurts the player flashes
// its body, reddens the screen's edge for a moment and, below a quarter of
// life, starts the heartbeat. In the sandbox, a wall put behind the player
// pulls the camera in before it, and walking away lets it ease back out.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool Has(const json& list, const std::string& name) {
    for (const auto& n : list)
        if (n == name) return true;
    return false;
}

TEST(HitFeedback, EachHitOnThePlayerFlashesAndReddensTheEdgeAndLowLifeBeats) {
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "HelicopterRange", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("helicopter_hits.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<json> dumps;
    for (int f = 400; f <= 760; f += 5) {
        dumps.push_back(ReadJson(dir.path / ("hits_" + std::to_string(f) + ".json")));
        ASSERT_TRUE(dumps.back()["feel"].is_object()) << f;
    }
    int hitsSeen = 0, lowSeen = 0, quietSeen = 0;
    for (size_t i = 1; i < dumps.size(); ++i) {
        const json &was = dumps[i - 1], &now = dumps[i];
        const json& feel = now["feel"];
        const double life = now["player"]["life"], lifeMax = now["player"]["lifeMax"];
        const bool hurt = life < was["player"]["life"].get<double>();
        const std::string at = "frame " + now["frame"].dump();
        if (hurt && life > 0) {
            hitsSeen += 1;
            EXPECT_GT(feel["playerHits"].get<int>(), was["feel"]["playerHits"].get<int>()) << at;
            EXPECT_GT(feel["edgeAlpha"].get<double>(), 0.3) << at;
            EXPECT_TRUE(Has(feel["flashing"], "Player")) << at << " " << feel.dump();
        }
        // Half a second after the last hit the edge is clear again, unless life is low.
        if (!hurt && i >= 6 && dumps[i - 6]["player"]["life"] == now["player"]["life"] &&
            life >= lifeMax * 0.25) {
            quietSeen += 1;
            EXPECT_EQ(feel["edgeAlpha"].get<double>(), 0) << at;
            EXPECT_TRUE(feel["flashing"].empty()) << at;
        }
        EXPECT_EQ(feel["lowLife"].get<bool>(), life > 0 && life < lifeMax * 0.25) << at;
        if (feel["lowLife"].get<bool>()) {
            lowSeen += 1;
            EXPECT_GE(feel["heartbeats"].get<int>(), 1) << at;
            EXPECT_GT(feel["edgeAlpha"].get<double>(), 0.1) << at;
        }
    }
    EXPECT_GE(hitsSeen, 2) << "the run shows hits";
    EXPECT_GE(lowSeen, 1) << "and low life before the fall";
    EXPECT_GE(quietSeen, 1) << "and a quiet spell between salvoes";
}

// A wall across the sandbox 2.5 m behind the player's start, between the
// player and its camera (4 m back).
fs::path ContentWithWallBehindThePlayer(const fs::path& dir) {
    const fs::path content = dir / "content";
    fs::copy(STORMSUIT_CONTENT_DIR, content, fs::copy_options::recursive);
    json scene = ReadJson(content / "Scenes" / "Sandbox.json");
    scene["children"].push_back(
        {{"name", "WallBehind"},
         {"position", {0, 2, -2.5}},
         {"scale", {8, 4, 0.5}},
         {"components",
          {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}}}}, {{"type", "BoxCollider"}}}}});
    std::ofstream(content / "Scenes" / "Sandbox.json") << scene.dump(2);
    return content;
}

TEST(CameraClearance, AWallBehindThePlayerPullsTheCameraInAndWalkingAwayEasesItOut) {
    TempDir dir;
    const fs::path content = ContentWithWallBehindThePlayer(dir.path);
    const std::string script = WriteScript(dir.path,
                                           "at 60 dump wall_near.json\n"
                                           "at 61 stick 0 1\n"
                                           "at 200 stick 0 0\n"
                                           "at 100 dump wall_leaving.json\n"
                                           "at 400 dump wall_far.json\n"
                                           "at 401 quit\n");
    GameRun r = RunGame({"--headless", "--scene", "Sandbox", "--content-dir", content.string(),
                         "--data-dir", (dir.path / "data").string(), "--script", script},
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json near = ReadJson(dir.path / "wall_near.json");
    const json leaving = ReadJson(dir.path / "wall_leaving.json");
    const json far = ReadJson(dir.path / "wall_far.json");
    const double base = near["orbit"]["distance"];
    // Up against the wall: closer than the orbit's distance, and on the
    // player's side of the wall's face (z -2.25).
    EXPECT_LT(near["feel"]["cameraDistance"].get<double>(), base - 1) << near["feel"].dump();
    EXPECT_GT(near["camera"]["position"][2].get<double>(), -2.25) << near["camera"].dump();
    // Clear of it: growing back, not jumping.
    const double away = leaving["feel"]["cameraDistance"];
    EXPECT_GT(away, near["feel"]["cameraDistance"].get<double>() + 0.3) << leaving["feel"].dump();
    EXPECT_LT(away, base - 0.05) << leaving["feel"].dump();
    // Walked off: the full distance again, the orbit's own unchanged.
    EXPECT_GT(far["player"]["position"][2].get<double>(), 3) << far["player"].dump();
    EXPECT_EQ(far["orbit"]["distance"].get<double>(), base);
    EXPECT_NEAR(far["feel"]["cameraDistance"].get<double>(), base, 1e-3) << far["feel"].dump();
}

}  // namespace
