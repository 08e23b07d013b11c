// Kills at any moment of a run: the attribution events of the report file and
// the counters of the store they mark stay in agreement, each event once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>

#include <fstream>
#include <map>
#include <random>

#include "run_game.h"

namespace {

std::map<std::string, int> EventCounts(const std::filesystem::path& dataDir) {
    std::map<std::string, int> counts;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event")) ++counts[j["event"].get<std::string>()];
    }
    return counts;
}

int Stored(const std::filesystem::path& dataDir, const char* key) {
    auto v = StoredValue(dataDir, key);
    return v ? std::stoi(*v) : 0;
}

}  // namespace

TEST(Kills, TwentyRandomKillsLeaveTheStoreAndTheReportInAgreement) {
    TempDir data;
    // Near the twentieth launch, and the first level-played milestones ahead.
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.str()}).exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path / "store.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "UPDATE kv SET value = 10 WHERE key = 'KS_PLAYER_LAUNCH_COUNT1'", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::mt19937 rng(24);
    std::uniform_int_distribution<long> delayMs(50, 1500);
    for (int i = 0; i < 20; ++i) {
        int pid = SpawnGame({"--headless", "--autoplay", "--seed", std::to_string(i + 1),
                             "--data-dir", data.str()});
        ASSERT_GT(pid, 0);
        const long ms = delayMs(rng);
        const timespec wait{ms / 1000, (ms % 1000) * 1'000'000};
        nanosleep(&wait, nullptr);  // a kill at an arbitrary moment is the point here
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    // A clean run: whatever a kill lost is sent or saved now.
    GameRun last = RunGame({"--headless", "--frames", "120", "--data-dir", data.str()});
    ASSERT_EQ(last.exitCode, 0) << last.output;
    EXPECT_EQ(last.output.find("corrupt"), std::string::npos) << last.output;

    const auto events = EventCounts(data.path);
    for (const auto& [name, n] : events) EXPECT_EQ(n, 1) << name;
    const int launches = Stored(data.path, "KS_PLAYER_LAUNCH_COUNT1");
    const int played = Stored(data.path, "LEVEL_PLAYED1");
    EXPECT_GE(launches, 2);
    EXPECT_EQ(events.count("20_game_launch"), launches >= 20 ? 1u : 0u) << launches;
    for (int milestone : {1, 5, 10, 20, 50})
        EXPECT_EQ(events.count(std::to_string(milestone) + "_level_played"),
                  played >= milestone ? 1u : 0u)
            << milestone << " with " << played << " played";
}
