// Boot, the game flow's first frames, the store across launches, and bad input.
#include <gtest/gtest.h>

#include <fstream>

#include <signal.h>
#include <sys/wait.h>

#include "run_game.h"

// Two launches share one data folder, and the launch count going from 1 to 2 shows that the store
// carries over.
TEST(Boot, HeadlessRunStartsPlayingAndCountsLaunches) {
    TempDir data;
    auto dump = (data.path / "dump.json").string();
    GameRun first = RunGame(
        {"--headless", "--frames", "120", "--dev", "--data-dir", data.str(), "--dump", dump});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("[GameUtils] KSManager : Initialize !"), std::string::npos)
        << first.output;
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_GAME_COUNT1"), "1");

    auto d = ReadJson(dump);
    // The dump gives the number of frames run, so after frames 0 to 119 it says 120.
    EXPECT_EQ(d["frame"], 120);
    EXPECT_EQ(d["gameState"], "Playing");
    EXPECT_EQ(d["level"], 1);
    EXPECT_EQ(d["currency"], 0);
    // Levels count from 1 and maps from 0, so level 1 plays Map0.
    EXPECT_EQ(d["map"]["name"], "Map0");
    EXPECT_EQ(d["screens"], nlohmann::json::array({"MenuGame"}));

    GameRun second = RunGame({"--headless", "--frames", "10", "--data-dir", data.str()});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "2");
    // Without --dev the kit's test-build lines stay silent.
    EXPECT_EQ(second.output.find("KSManager : Initialize"), std::string::npos) << second.output;
}

TEST(Boot, ScriptDumpsAtItsFrameAndQuits) {
    TempDir data;
    auto script = WriteScript(
        data.path, "# comment\nat 5 dump " + (data.path / "at5.json").string() + "\nat 9 quit\n");
    // The limit of 1000 is a backstop; the script's quit at 9 is meant to end the run.
    GameRun r =
        RunGame({"--headless", "--frames", "1000", "--data-dir", data.str(), "--script", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadJson(data.path / "at5.json")["frame"], 6);  // frames 0..5 have run
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");
}

TEST(Boot, BadInputStopsWithExitCodeTwo) {
    TempDir data;
    // A path below a regular file cannot be made into a folder, which gives the --data-dir case an
    // error that does not depend on permissions.
    std::ofstream(data.path / "blocker") << "a file where a folder should be";
    struct Case {
        std::vector<std::string> args;
        std::string script;  // written to the folder when not empty
        std::string expected;
    } cases[] = {
        {{"--frames", "x"}, "", "--frames needs a whole number"},
        {{"--bogus"}, "", "unknown option '--bogus'"},
        {{"--scene", "../Scenes/Game"}, "", "--scene needs the name of a scene"},
        {{"--scene", "NoSuchScene"}, "", "content/Scenes/NoSuchScene.json is missing"},
        {{"--data-dir", (data.path / "blocker" / "sub").string()}, "", "blocker"},
        {{}, "at 3 key down Space\nat 4 jump now\n", "scenario.txt:2: unknown command 'jump'"},
        {{"--content-dir", STORMSUIT_TEST_DATA_DIR "/bad_content"}, "", "field 'playerSpawnPoint'"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "5"};
        // Every case gets a usable data folder unless it brings its own. The empty check comes
        // first because the script case has no args[0] to look at.
        if (c.args.empty() || c.args[0] != "--data-dir") {
            args.push_back("--data-dir");
            args.push_back((data.path / "d").string());
        }
        // The case's options follow the common ones, so the first case passes --frames 5 and then
        // --frames x, and the second value must still be refused.
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.script.empty()) {
            args.push_back("--script");
            args.push_back(WriteScript(data.path, c.script));
        }
        GameRun r = RunGame(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << r.output;
        EXPECT_EQ(CountOccurrences(r.output, "stormsuit:"), 1u) << r.output;
    }
}

TEST(Boot, CorruptStoreIsKeptAsideAndTheGameStartsOnDefaults) {
    TempDir data;
    // The text lacks the header of an SQLite file. sqlite3_open can still succeed on such a file;
    // the error comes when the database is first read.
    std::ofstream(data.path / "store.db") << "this is not a database, it is a poem";
    GameRun r = RunGame({"--headless", "--frames", "10", "--data-dir", data.str()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountOccurrences(r.output, "is corrupt"), 1u) << r.output;  // one line
    // rfind with position 0 tests for a prefix, so whatever follows the dash in the kept file's
    // name is free to vary.
    bool keptAside = false;
    for (auto& e : std::filesystem::directory_iterator(data.path))
        keptAside |= e.path().filename().string().rfind("store.db.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
    // The count starts again at 1, in a new store under the old name.
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");
}

// SIGKILL cannot be caught, so no saving on exit can help: what the next launch finds was written
// while the game ran.
TEST(Boot, KilledWhileRunningLeavesTheLastFlushedStore) {
    TempDir data;
    // No frame limit: the game runs until it is killed.
    int pid = SpawnGame({"--headless", "--data-dir", data.str()});
    ASSERT_GT(pid, 0);
    // The result is kept and asserted after the kill and waitpid. Asserting here would return
    // early on a timeout and leave the game running.
    bool flushed =
        WaitFor([&] { return StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1") == "1"; }, 20);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(flushed);
    // Shows that the process died from the signal and had not already ended by itself.
    EXPECT_TRUE(WIFSIGNALED(status));
    // The store opens and the next launch counts on from the flushed value.
    GameRun next = RunGame({"--headless", "--frames", "5", "--data-dir", data.str()});
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("corrupt"), std::string::npos) << next.output;
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "2");
}
