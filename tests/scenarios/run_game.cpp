/*
 * Starts the game as a child process and inspects what it leaves on disk. RunGame blocks until the
 * child has ended and collects its output through a pipe, while SpawnGame returns at once, so its
 * caller pairs it with WaitFor and must reap the pid itself. The store helpers open their own
 * SQLite connection to store.db on each call and close it before returning, so they can be used
 * before, during or after a run.
 */
#include "run_game.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

extern char** environ;

GameRun RunGame(const std::vector<std::string>& args) {
    return RunGame(args, {});
}

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir) {
    GameRun r;
    int fds[2];
    // A failed pipe or spawn returns the default exitCode of -1, which no finished child can
    // produce.
    if (pipe(fds) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());
    std::vector<std::string> all{STORMSUIT_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer into the strings of `all`, which must stay alive and unchanged until
    // the spawn returns.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, STORMSUIT_EXE, &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent's copy of the write end has to go, or the read loop below would never see end of
    // file.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) r.output.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by a signal maps above 128 as in a shell, so SIGKILL (9) gives 137.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

int SpawnGame(const std::vector<std::string>& args) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{STORMSUIT_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, STORMSUIT_EXE, &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

bool WaitFor(const std::function<bool()>& pred, double seconds) {
    // Process coordination only: the game runs in another process.
    const timespec step{0, 5'000'000};
    // Only the sleeps are counted, not the time spent in `pred`. With `seconds` at 0 the loop is
    // skipped and `pred` is asked just once, below.
    for (double waited = 0; waited < seconds; waited += 0.005) {
        if (pred()) return true;
        nanosleep(&step, nullptr);
    }
    return pred();
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "stormsuit-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer.
    char* p = mkdtemp(tmpl.data());
    path = p ? p : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::optional<std::string> StoredValue(const std::filesystem::path& dataDir,
                                       const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    // Read-only mode never creates a missing store; that case ends as nullopt, like an absent key.
    if (sqlite3_open_v2((dataDir / "store.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0)
                                                        ? sqlite3_column_text(st, 0)
                                                        : (const unsigned char*)"");
        }
        sqlite3_finalize(st);
    }
    // Closed even when the open failed, since SQLite usually hands back a handle then too.
    sqlite3_close(db);
    return out;
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    // Malformed text gives a discarded value instead of an exception. Neither that nor the null of
    // a missing file is an object, so a caller can poll with is_object() while the game is still
    // writing a dump.
    return nlohmann::json::parse(in, nullptr, false);
}

std::string ScenarioScript(const std::string& fileName) {
    return (std::filesystem::path(STORMSUIT_TEST_DATA_DIR) / "scripts" / fileName).string();
}

std::string WriteScript(const std::filesystem::path& dir, const std::string& text) {
    auto p = dir / "scenario.txt";
    std::ofstream(p) << text;
    return p.string();
}

size_t CountOccurrences(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos;
         pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}

bool SeedStoreValues(const std::filesystem::path& dataDir,
                     const std::vector<std::pair<std::string, int>>& values) {
    std::filesystem::create_directories(dataDir);
    sqlite3* db = nullptr;
    bool ok = sqlite3_open((dataDir / "store.db").c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : values) {
        sqlite3_stmt* st = nullptr;
        // Once `ok` is false nothing more is prepared and `st` stays null, so the remaining values
        // are skipped. A repeated key keeps its last value.
        ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &st,
                                      nullptr) == SQLITE_OK;
        if (st) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, value);
            ok = ok && sqlite3_step(st) == SQLITE_DONE;
            sqlite3_finalize(st);
        }
    }
    sqlite3_close(db);
    return ok;
}
