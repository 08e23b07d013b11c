// The second map's escort in a whole-game run: the cart rides only while the
// player walks with it, and at the end of its track its barricade dies like
// any enemy.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "run_game.h"

namespace {

TEST(Escort, ItStopsWithoutThePlayerResumesWithHimAndBlowsUpItsTarget) {
    TempDir data;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data.path / "store.db").c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "CREATE TABLE kv(key TEXT PRIMARY KEY, value);"
                               "INSERT INTO kv VALUES('LEVEL1', 2);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    GameRun r = RunGame({"--headless", "--frames", "800", "--data-dir", data.str(), "--script",
                         ScenarioScript("escort_walk.txt")},
                        data.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto escort = [&](const char* file) {
        const nlohmann::json d = ReadJson(data.path / file);
        EXPECT_EQ(d["escorts"].size(), 1u) << file;
        return std::make_pair(d["escorts"][0], d["map"]);
    };
    const auto [start, startMap] = escort("escort_start.json");
    EXPECT_EQ(start["moving"], false);
    EXPECT_EQ(start["target"], "Barricade1");
    const auto [left, leftMap] = escort("escort_left.json");
    const auto [waiting, waitingMap] = escort("escort_waiting.json");
    EXPECT_GT(left["progress"].get<double>(), 0.05);
    EXPECT_EQ(waiting["moving"], false);
    EXPECT_EQ(waiting["progress"], left["progress"]);
    const auto [resumed, resumedMap] = escort("escort_resumed.json");
    EXPECT_EQ(resumed["moving"], true);
    EXPECT_GT(resumed["progress"].get<double>(), waiting["progress"].get<double>());
    // It picked up where it stopped: no jump along the track.
    EXPECT_LT(resumed["progress"].get<double>(), waiting["progress"].get<double>() + 0.2);

    const auto [end, endMap] = escort("escort_end.json");
    EXPECT_EQ(end["arrived"], true);
    EXPECT_EQ(end["targetDead"], true);
    EXPECT_EQ(end["progress"], 1.0);
    EXPECT_EQ(endMap["enemies"].get<int>(), waitingMap["enemies"].get<int>() - 1);
    EXPECT_EQ(endMap["totalEnemies"], waitingMap["totalEnemies"]);
    EXPECT_EQ(CountOccurrences(r.output, "[EscortEvent] Why"), 1u);
}

}  // namespace
