// Another process holds the store's write lock while the game runs: the frames
// go on, the values wait in memory and land once the lock is let go, and a
// game that quits first says what it could not write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include "run_game.h"

namespace {

// A second connection that takes the write lock and keeps it until Release.
class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& dataDir) {
        sqlite3_open((dataDir / "store.db").c_str(), &db_);
        sqlite3_busy_timeout(db_, 5000);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        Release();
        sqlite3_close(db_);
    }
    bool held() const { return held_; }
    void Release() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace

TEST(StoreLock, FramesGoOnAndTheValuesLandOnceTheLockIsReleased) {
    TempDir data;
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.str()}).exitCode, 0);
    ASSERT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");

    LockHolder lock(data.path);
    ASSERT_TRUE(lock.held());
    const auto held = data.path / "held.json";
    const auto script = WriteScript(data.path, "at 180 dump " + held.string() + "\n");
    int pid = SpawnGame({"--headless", "--data-dir", data.str(), "--script", script});
    ASSERT_GT(pid, 0);
    // Three seconds of game with the lock held all along.
    ASSERT_TRUE(WaitFor([&] { return ReadJson(held).is_object(); }, 60));
    const auto d = ReadJson(held);
    EXPECT_EQ(d["frame"], 181);
    EXPECT_GE(d["store"]["unsaved"].get<int>(), 1) << d["store"];
    EXPECT_GE(d["store"]["refusedSaves"].get<int>(), 2) << d["store"];
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");

    lock.Release();
    EXPECT_TRUE(
        WaitFor([&] { return StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1") == "2"; }, 60));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(StoreLock, QuittingWithTheLockHeldReportsTheValuesItCouldNotWrite) {
    TempDir data;
    ASSERT_EQ(RunGame({"--headless", "--frames", "5", "--data-dir", data.str()}).exitCode, 0);
    LockHolder lock(data.path);
    ASSERT_TRUE(lock.held());
    GameRun r = RunGame({"--headless", "--frames", "240", "--data-dir", data.str()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(CountOccurrences(r.output, "Could not save"), 1u) << r.output;
    EXPECT_EQ(CountOccurrences(r.output, "Quitting without saving"), 1u) << r.output;
    EXPECT_NE(r.output.find("KS_PLAYER_LAUNCH_COUNT1=2"), std::string::npos) << r.output;
    lock.Release();
    EXPECT_EQ(StoredValue(data.path, "KS_PLAYER_LAUNCH_COUNT1"), "1");
}
