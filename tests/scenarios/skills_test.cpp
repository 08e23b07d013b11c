// Every skill of the player fired at the sandbox's dummies, from its script
// (scripts/sandbox_skills.txt, which equips each in turn with "equip"): the
// dummy the aim picks loses what content/Skills says the skill deals, the
// moving dummy and the one behind its wall lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json Content(const std::string& path) {
    return ReadJson(fs::path(STORMSUIT_CONTENT_DIR) / (path + ".json"));
}

// What one use of a skill deals to the body it hits, read from its
// definition, its template and its projectile.
struct SkillDamage {
    std::string name;
    double total = 0;
};

// The player's skills: those fired from the shooting animation (the drone's
// and the turret module's shots fire at once from their owner's muzzle).
std::vector<SkillDamage> PlayerSkills() {
    std::vector<SkillDamage> out;
    for (const auto& entry : fs::directory_iterator(fs::path(STORMSUIT_CONTENT_DIR) / "Skills")) {
        if (entry.path().extension() != ".json") continue;
        const json so = ReadJson(entry.path());
        if (so.value("asset", "") != "SO_Skill") continue;
        const json skill = Content(so["fields"]["skill"].get<std::string>())["components"][0];
        const json& f = skill["fields"];
        if (f.value("_animSkillType", "NONE") != "Shoot") continue;
        const json& spawner =
            f.contains("projectileFactory") ? f["projectileFactory"] : f["projectileManager"];
        const json projectile = Content(spawner["projectile"].get<std::string>());
        json shot;
        for (const json& c : projectile["components"])
            if (c["type"] == "Projectile" || c["type"] == "Missile") shot = c["fields"];
        // A shot with a blast radius and an impact effect hits once directly
        // and once more by the blast as it ends.
        const bool blast = shot.value("damageRadius", 0.0) > 0 && shot.contains("vfxImpact");
        const double perShot = shot["damage"].get<double>() * (blast ? 2 : 1);
        out.push_back({entry.path().stem().string(), perShot * f.value("nbShots", 1)});
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return out;
}

std::map<std::string, double> Lives(const json& dump) {
    std::map<std::string, double> lives;
    for (const json& t : dump["targets"]) lives[t["name"]] = t["life"].get<double>();
    return lives;
}

TEST(Skills, EachPlayerSkillTakesFromTheDummyWhatItsContentSays) {
    const std::vector<SkillDamage> skills = PlayerSkills();
    ASSERT_FALSE(skills.empty());
    TempDir dir;
    GameRun r =
        RunGame({"--headless", "--scene", "Sandbox", "--frames", "6000", "--data-dir",
                 (dir.path / "data").string(), "--script", ScenarioScript("sandbox_skills.txt")},
                dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const SkillDamage& s : skills) {
        SCOPED_TRACE(s.name);
        const json before = ReadJson(dir.path / ("skill_" + s.name + "_before.json"));
        const json after = ReadJson(dir.path / ("skill_" + s.name + "_after.json"));
        ASSERT_TRUE(after.is_object()) << "the script fires no " << s.name;
        EXPECT_EQ(after["player"]["skills"][1], s.name);
        auto was = Lives(before), is = Lives(after);
        ASSERT_GT(was["DummyStanding"], 0) << "the dummy stood up again before the shot";
        EXPECT_EQ(is["DummyStanding"], std::max(0.0, was["DummyStanding"] - s.total));
        EXPECT_EQ(is["DummyMoving"], was["DummyMoving"]);
        EXPECT_EQ(is["DummyBehindWall"], was["DummyBehindWall"]);
    }
}

TEST(Skills, AnEquipLineItCannotReadStopsTheRun) {
    const char* lines[] = {"at 5 equip skill3 Laser\n", "at 5 equip skill1 Lazer\n",
                           "at 5 equip attack NONE\n", "at 5 equip skill1\n"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        TempDir dir;
        GameRun r =
            RunGame({"--headless", "--scene", "Sandbox", "--frames", "10", "--data-dir",
                     (dir.path / "data").string(), "--script", WriteScript(dir.path, line)});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find("scenario.txt:1: expected 'equip attack|skill1|skill2 SKILL'"),
                  std::string::npos)
            << r.output;
    }
}

}  // namespace
