// A boss map in whole-game runs: the fortress fought stage by stage through
// scripted hits (scripts/boss_fortress.txt), read back from the state dump.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "run_game.h"

namespace {

using nlohmann::json;

// A data folder whose store already holds `key` = `value`.
void SeedStore(const std::filesystem::path& dataDir, const std::string& key, int value) {
    std::filesystem::create_directories(dataDir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "store.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?, ?)", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// name -> the part's entry in the dump's one boss.
json Parts(const json& dump) {
    json out = json::object();
    for (const auto& step : dump["bosses"][0]["steps"])
        for (const auto& p : step["parts"]) out[p["name"].get<std::string>()] = p;
    return out;
}

bool Pointed(const json& dump, const std::string& target) {
    for (const auto& w : dump["waypoints"])
        if (w["target"] == target) return true;
    return false;
}

int Living(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& t : dump["targets"]) n += t["name"] == name && t["dead"] == false;
    return n;
}

TEST(BossMap, TheFortressFallsStageByStageAndLightsTheConsole) {
    TempDir dir;
    const auto data = dir.path / "data";
    SeedStore(data, "LEVEL1", 7);
    GameRun r = RunGame({"--headless", "--data-dir", data.string(), "--script",
                         ScenarioScript("boss_fortress.txt")},
                        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json d[7];
    const char* files[] = {"boss_start",          "boss_stage1_begun", "boss_stage1_spawning",
                           "boss_hangars_broken", "boss_no_refill",    "boss_dead",
                           "boss_after"};
    for (int i = 0; i < 7; ++i) {
        d[i] = ReadJson(dir.path / (std::string(files[i]) + ".json"));
        ASSERT_TRUE(d[i].is_object()) << files[i] << "\n" << r.output;
        ASSERT_EQ(d[i]["bosses"].size(), 1u) << files[i];
        EXPECT_EQ(d[i]["gameState"], "Playing") << files[i];
    }
    const json& start = d[0];
    EXPECT_EQ(start["map"]["name"], "Map6");

    // Which parts can be locked on, and show their waypoints, stage by stage.
    const struct {
        int dump;
        int step;
        std::vector<std::string> open, shut;
    } stages[] = {
        {0,
         0,
         {"ShieldGenerator1", "ShieldGenerator2", "ShieldGenerator3"},
         {"Hangar1", "Hangar2", "Core"}},
        {1, 1, {"Hangar1", "Hangar2"}, {"ShieldGenerator1", "Core"}},
        {4, 2, {"Core"}, {"Hangar1", "Hangar2"}},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE(files[s.dump]);
        EXPECT_EQ(d[s.dump]["bosses"][0]["currentStep"], s.step);
        const json parts = Parts(d[s.dump]);
        for (const auto& n : s.open) {
            EXPECT_EQ(parts[n]["lockable"], true) << n;
            EXPECT_TRUE(Pointed(d[s.dump], n)) << n;
        }
        for (const auto& n : s.shut) {
            EXPECT_EQ(parts[n]["lockable"], false) << n;
            EXPECT_FALSE(Pointed(d[s.dump], n)) << n;
        }
    }
    EXPECT_EQ(Living(start, "TroopWeak"), 0);
    EXPECT_EQ(Living(d[2], "TroopWeak"), 2) << "each hangar sends one, the player far away";
    EXPECT_EQ(Living(d[4], "TroopWeak"), 0) << "broken hangars send no more";

    // The boss fires during the fight (its first shot waits a cooldown drawn
    // at random), and stops once its core is gone.
    EXPECT_GT(d[2]["bosses"][0]["shots"].get<int>(), 0);
    EXPECT_EQ(d[4]["bosses"][0]["dead"], false);
    EXPECT_EQ(d[5]["bosses"][0]["dead"], true);
    EXPECT_EQ(d[6]["bosses"][0]["shots"], d[5]["bosses"][0]["shots"]);
    for (const auto& step : d[6]["bosses"][0]["steps"]) EXPECT_EQ(step["partsLeft"], 0);

    // The map is clear: the console lights (its waypoint shows) and the player is flown back.
    EXPECT_EQ(d[6]["map"]["enemies"], 0);
    EXPECT_FALSE(Pointed(d[4], "Console"));
    EXPECT_TRUE(Pointed(d[6], "Console"));
}

}  // namespace
