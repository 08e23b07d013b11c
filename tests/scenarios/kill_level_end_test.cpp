// Kills at frames around the end of a level: the level's report in the report
// file and its counters in the store are recorded once, whichever frame the
// kill hits, and they agree after the next run.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

struct Reports {
    int played = 0;        // finished levels, won or lost
    int won = 0;           // of which won
    int firstWins = 0;     // wins of level 1
    long firstEndMs = -1;  // play time of the first report
};

Reports ReadReports(const std::filesystem::path& dataDir) {
    Reports r;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("status")) continue;  // events and sessions
        const std::string status = j["status"].get<std::string>();
        if (status != "WIN" && status != "LOSE") continue;
        if (r.firstEndMs < 0) r.firstEndMs = j.value("playTimeMs", -1L);
        ++r.played;
        if (status != "WIN") continue;
        ++r.won;
        if (j.value("level", 0) == 1) ++r.firstWins;
    }
    return r;
}

int Stored(const std::filesystem::path& dataDir, const char* key, int def) {
    auto v = StoredValue(dataDir, key);
    return v ? std::stoi(*v) : def;
}

std::vector<std::string> Autoplay(const TempDir& data, long frames) {
    return {"--headless",           "--autoplay", "--frames",
            std::to_string(frames), "--data-dir", data.str()};
}

}  // namespace

TEST(Kills, AroundALevelEndTheReportAndTheStoreRecordItOnce) {
    // Where the bot ends the first map: its report's play time, in frames of
    // 1/60 s from the level's start on the first frame.
    TempDir probe;
    ASSERT_EQ(RunGame(Autoplay(probe, 4000)).exitCode, 0);
    const Reports seen = ReadReports(probe.path);
    ASSERT_EQ(seen.firstWins, 1) << "the bot no longer clears the first map in 4000 frames";
    const long end = (seen.firstEndMs * 60 + 500) / 1000;

    // The frames of the level end itself, then the second in which the store
    // still holds its changes in memory only.
    std::vector<long> kills;
    for (long d = -2; d <= 2; ++d) kills.push_back(end + d);
    for (long d = 5; d <= 70; d += 5) kills.push_back(end + d);
    for (long at : kills) {
        SCOPED_TRACE("killed after frame " + std::to_string(at) + ", the level ends near " +
                     std::to_string(end));
        TempDir data, scripts;
        std::vector<std::string> args = Autoplay(data, at + 100);
        args.push_back("--script");
        args.push_back(WriteScript(scripts.path, "at " + std::to_string(at) + " kill\n"));
        GameRun killed = RunGame(args);
        ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << killed.output;
        // The next launch plays on past the first map's end, replayed or not.
        GameRun next = RunGame(Autoplay(data, end + 600));
        ASSERT_EQ(next.exitCode, 0) << next.output;

        const Reports r = ReadReports(data.path);
        EXPECT_EQ(r.firstWins, 1);
        EXPECT_EQ(Stored(data.path, "LEVEL_PLAYED1", 0), r.played);
        EXPECT_EQ(Stored(data.path, "LEVEL_WON1", 0), r.won);
        EXPECT_EQ(Stored(data.path, "LEVEL1", 1), 1 + r.won);
    }
}
