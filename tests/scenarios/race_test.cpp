// Ring races in whole-game runs: the first map's street race against the
// countdown, and the rival's race around the base ship, each won and lost
// through the player's own controls.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "run_game.h"

namespace {

// A fresh data folder whose store already holds the level `level`.
void StartAtLevel(const std::filesystem::path& dir, int level) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "store.db").c_str(), &db), SQLITE_OK);
    // The CREATE TABLE has no IF NOT EXISTS, so this must run on a folder the game has not used
    // yet: call it before Play. The key 'LEVEL1' with the value 6 is what the restarted game later
    // reports as level 6.
    const std::string sql =
        "CREATE TABLE kv(key TEXT PRIMARY KEY, value); INSERT INTO kv VALUES('LEVEL1', " +
        std::to_string(level) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the game, a process of its own, opens the same file.
    sqlite3_close(db);
}

// The data folder is also the run's working folder, so the relative dump names in the scripts land
// in data.path, where the tests read them. The checks are EXPECTs because a function that returns
// a value cannot use ASSERT; a test goes on after a failed run.
GameRun Play(const TempDir& data, const std::string& script, int frames = 2000) {
    GameRun r = RunGame({"--headless", "--frames", std::to_string(frames), "--data-dir", data.str(),
                         "--script", ScenarioScript(script)},
                        data.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("no button named"), std::string::npos) << r.output;
    return r;
}

// Returns a copy, so callers can pass a temporary such as ReadJson(...) and keep the result. An
// unknown id fails the test and yields an empty object.
nlohmann::json Race(const nlohmann::json& dump, const std::string& id) {
    for (auto& r : dump["races"])
        if (r["id"] == id) return r;
    ADD_FAILURE() << "no race " << id << " in " << dump["races"];
    return nlohmann::json::object();
}

bool Has(const nlohmann::json& list, const char* name) {
    for (auto& s : list)
        if (s == name) return true;
    return false;
}

TEST(StreetRace, FlownThroughEveryRingInTimeItIsStoredPaidAndGone) {
    TempDir data;
    GameRun r = Play(data, "race_street.txt");
    const nlohmann::json running = ReadJson(data.path / "street_running.json");
    const nlohmann::json race = Race(running, "Map0Street");
    EXPECT_EQ(race["running"], true);
    EXPECT_EQ(race["rings"], 5);
    // Worked out from the dump's own ringsPassed, so the exact frame of the dump does not matter:
    // with 2 passed, 4 rings must show; with 4 passed, 2.
    EXPECT_EQ(race["ringsShown"], 5 - race["ringsPassed"].get<int>() + 1);
    EXPECT_GE(race["ringsPassed"].get<int>(), 2);
    // The label reads the countdown's own clock, in whole seconds.
    const double left = race["timeLeft"].get<double>();
    EXPECT_GT(left, 0);
    // The cast drops the fraction, so 9.7 seconds left must read "00:09" and 12.3 must read
    // "00:12". The fixed "00:" holds only while less than a minute is left.
    const int whole = int(left);
    EXPECT_EQ(running["countdown"],
              "00:" + std::string(whole < 10 ? "0" : "") + std::to_string(whole));

    const nlohmann::json won = ReadJson(data.path / "street_won.json");
    EXPECT_EQ(Race(won, "Map0Street")["won"], true);
    EXPECT_EQ(won["countdown"], nullptr);
    // The key is "RACE", the race's id and a final "1".
    EXPECT_EQ(StoredValue(data.path, "RACEMap0Street1"), "1");
    // Fifteen nuts, all into the drone, once.
    EXPECT_EQ(won["currency"], 15);
    EXPECT_EQ(CountOccurrences(r.output, "[RaceChallenge] Map0Street won"), 1u);

    // The next launch: the won race is gone from the map.
    const std::string after = (data.path / "again.json").string();
    // Same data folder but no script, so only what the first run stored can make the race count as
    // won. The dump path is a full one because this run is given no working folder.
    GameRun again =
        RunGame({"--headless", "--frames", "30", "--data-dir", data.str(), "--dump", after});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json next = ReadJson(after);
    EXPECT_EQ(Race(next, "Map0Street")["active"], false);
    EXPECT_EQ(next["currency"], 15);
}

TEST(StreetRace, OutOfTimeItFailsPaysNothingAndOffersTheStartAgain) {
    TempDir data;
    GameRun r = Play(data, "race_street_timeout.txt");
    EXPECT_EQ(Race(ReadJson(data.path / "timeout_running.json"), "Map0Street")["running"], true);
    const nlohmann::json over = ReadJson(data.path / "timeout_over.json");
    const nlohmann::json race = Race(over, "Map0Street");
    EXPECT_EQ(race["running"], false);
    // A won race stops running too; this is what tells running out of time from winning.
    EXPECT_EQ(race["won"], false);
    EXPECT_EQ(race["ringsShown"], 1);  // the start ring, for another try
    EXPECT_EQ(over["countdown"], nullptr);
    EXPECT_EQ(over["currency"], 0);
    // The key must be missing altogether, not stored as a zero.
    EXPECT_FALSE(StoredValue(data.path, "RACEMap0Street1").has_value());
    EXPECT_EQ(CountOccurrences(r.output, "[RaceChallenge] Map0Street failed"), 1u);
}

TEST(RivalRace, WonAroundTheShipItPaysOnceAndTheRivalIsGoneAfterARestart) {
    TempDir data;
    StartAtLevel(data.path, 6);
    GameRun r = Play(data, "race_rival_win.txt");
    const nlohmann::json offer = ReadJson(data.path / "rival_offer.json");
    EXPECT_TRUE(Has(offer["screens"], "UIRaceChallengerProposal")) << offer["screens"];
    EXPECT_EQ(Race(offer, "Rival")["rival"]["accepted"], false);
    const nlohmann::json accepted = ReadJson(data.path / "rival_accepted.json");
    EXPECT_EQ(Race(accepted, "Rival")["rival"]["accepted"], true);
    EXPECT_FALSE(Has(accepted["screens"], "UIRaceChallengerProposal"));

    const nlohmann::json racing = Race(ReadJson(data.path / "rival_racing.json"), "Rival");
    EXPECT_EQ(racing["running"], true);
    EXPECT_EQ(racing["rival"]["flying"], true);
    // Progress above 0.1 shows that the rival really moves along its course, beyond the flying
    // flag being set.
    EXPECT_GT(racing["rival"]["progress"].get<double>(), 0.1);

    const nlohmann::json won = ReadJson(data.path / "rival_won.json");
    EXPECT_EQ(Race(won, "Rival")["won"], true);
    EXPECT_EQ(Race(won, "Rival")["rival"]["active"], false);
    EXPECT_EQ(StoredValue(data.path, "RACERival1"), "1");
    const nlohmann::json after = ReadJson(data.path / "rival_after.json");
    EXPECT_EQ(after["currency"], 25);
    EXPECT_EQ(CountOccurrences(r.output, "[RaceChallenge] Rival won"), 1u);
    // The rival logs this line when it finishes, as the lost race below shows, so here the player
    // came in first.
    EXPECT_EQ(r.output.find("reached the finish"), std::string::npos) << r.output;

    const std::string path = (data.path / "restart.json").string();
    GameRun again =
        RunGame({"--headless", "--frames", "30", "--data-dir", data.str(), "--dump", path});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json restart = ReadJson(path);
    // The level is still the one that brought the rival's offer, so the rival is gone because of
    // the win and not for want of level.
    EXPECT_EQ(restart["level"], 6);
    EXPECT_EQ(Race(restart, "Rival")["active"], false);
    EXPECT_EQ(Race(restart, "Rival")["rival"]["active"], false);
    EXPECT_EQ(restart["currency"], 25);
}

TEST(RivalRace, StandingStillTheRivalWinsNothingIsPaidAndItCanBeRacedAgain) {
    TempDir data;
    StartAtLevel(data.path, 6);
    GameRun r = Play(data, "race_rival_stand.txt");
    const nlohmann::json running = Race(ReadJson(data.path / "stand_running.json"), "Rival");
    EXPECT_EQ(running["running"], true);
    EXPECT_EQ(running["ringsPassed"], 1);
    const nlohmann::json lost = ReadJson(data.path / "stand_lost.json");
    const nlohmann::json race = Race(lost, "Rival");
    EXPECT_EQ(race["running"], false);
    EXPECT_EQ(race["won"], false);
    // Unlike the street race, which puts its start ring back, a lost rival race shows no ring: the
    // next try begins with the rival's proposal, so accepted is false again too.
    EXPECT_EQ(race["ringsShown"], 0);
    EXPECT_EQ(race["rival"]["accepted"], false);
    EXPECT_EQ(lost["countdown"], nullptr);
    EXPECT_EQ(lost["currency"], 0);
    EXPECT_FALSE(StoredValue(data.path, "RACERival1").has_value());
    EXPECT_EQ(CountOccurrences(r.output, "[RaceChallenger] Racer reached the finish"), 1u);
    EXPECT_EQ(CountOccurrences(r.output, "[RaceChallenge] Rival failed"), 1u);

    const nlohmann::json offer = ReadJson(data.path / "stand_offer.json");
    EXPECT_TRUE(Has(offer["screens"], "UIRaceChallengerProposal")) << offer["screens"];
    const nlohmann::json again = Race(ReadJson(data.path / "stand_again.json"), "Rival");
    EXPECT_EQ(again["rival"]["flying"], true);
    // The rings are back, up from 0 after the loss, once the second proposal is accepted.
    EXPECT_EQ(again["ringsShown"], 6);
}

}  // namespace
