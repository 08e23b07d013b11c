// The road of one shot in the whole game: a target dummy stands in front of
// the player in a copy of the game's content; the script holds the base
// attack button; the dumps show the dummy's life falling to zero and the log
// its one death.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

// The game's content with a standing dummy added to the game scene at `pos`.
std::filesystem::path ContentWithDummy(const std::filesystem::path& dir,
                                       const nlohmann::json& pos) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(STORMSUIT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path scene = content / "Scenes" / "Game.json";
    nlohmann::json s = ReadJson(scene);
    s["children"].push_back({{"name", "ShotDummy"},
                             {"template", "Templates/Dummies/DummyStanding"},
                             {"position", pos}});
    std::ofstream(scene) << s.dump(2);
    return content;
}

const nlohmann::json* FindTarget(const nlohmann::json& dump, const std::string& name) {
    if (!dump.contains("targets")) return nullptr;
    for (const auto& t : dump["targets"])
        if (t["name"] == name) return &t;
    return nullptr;
}

TEST(Shot, HoldingAttackKillsTheDummyInFrontOfThePlayer) {
    TempDir data;
    const std::filesystem::path content = ContentWithDummy(data.path, {0, 0, 6});
    std::string script = "at 20 button down attack\nat 230 button up attack\n";
    std::vector<int> frames;
    for (int f = 10; f <= 240; f += 10) {
        frames.push_back(f);
        script += "at " + std::to_string(f) + " dump " +
                  (data.path / ("d" + std::to_string(f) + ".json")).string() + "\n";
    }
    GameRun r =
        RunGame({"--headless", "--frames", "250", "--data-dir", (data.path / "save").string(),
                 "--content-dir", content.string(), "--script", WriteScript(data.path, script)});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    float previous = -1;
    bool hurt = false;
    for (int f : frames) {
        const nlohmann::json d = ReadJson(data.path / ("d" + std::to_string(f) + ".json"));
        const nlohmann::json* t = FindTarget(d, "ShotDummy");
        ASSERT_TRUE(t) << "frame " << f << ": " << d.dump();
        const float life = (*t)["life"].get<float>();
        const float lifeMax = (*t)["lifeMax"].get<float>();
        // Untouched before the first shot lands, never rising after.
        EXPECT_TRUE(f > 20 || life == lifeMax) << "frame " << f;
        EXPECT_TRUE(previous < 0 || life <= previous) << "frame " << f;
        hurt |= life > 0 && life < lifeMax;
        previous = life;
    }
    EXPECT_TRUE(hurt) << "the health should fall in steps, not at once";
    const nlohmann::json last = ReadJson(data.path / "d240.json");
    const nlohmann::json* t = FindTarget(last, "ShotDummy");
    ASSERT_TRUE(t);
    EXPECT_EQ((*t)["life"], 0);
    EXPECT_EQ((*t)["dead"], true);
    EXPECT_EQ(CountOccurrences(r.output, "[TargetDummy] ShotDummy is down"), 1u) << r.output;
}

}  // namespace
