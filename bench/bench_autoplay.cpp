// The whole game headless under autoplay: one frame of the busiest map (the
// bot fighting its way through it: enemies, barracks' squads, shots in the
// air, the player flying), and the start-up from nothing to the first frame.
// No window and no rendering: the game's own CPU work.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "flow/game.h"
#include "flow/map.h"
#include "platform/haptics.h"
#include "runner.h"
#include "scene/world.h"

namespace {

constexpr float kDt = 1.f / 60.f;
// The busiest map: Map5, played at level 6.
constexpr int kBusiestLevel = 6;
// Frames before the measure: the bot has flown in and the fight is on.
constexpr int kWarmUpFrames = 900;

// A fresh folder for the store, removed afterwards (empty when none could be made).
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "stormsuit-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A store that starts the game at `level`.
void SeedLevel(const std::filesystem::path& dir, int level) {
    sqlite3* db = nullptr;
    if (sqlite3_open((dir / "store.db").c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)", nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES('LEVEL1', ?)", -1,
                               &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(st, 1, level);
            sqlite3_step(st);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

std::unique_ptr<GameRunner> StartGame(const std::filesystem::path& dir) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    auto runner = std::make_unique<GameRunner>(o);
    // Quiet, and the haptics the runner adds itself without a front end.
    runner->installFrontEnd = [](eng::World& w) {
        w.log().setEcho(false);
        w.Add<eng::Haptics>(std::make_shared<eng::NullHaptics>());
    };
    std::string error;
    if (!runner->Start(&error)) return nullptr;
    return runner;
}

void BM_AutoplayBusiestMapFrame(benchmark::State& state) {
    DataDir dir;
    if (dir.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SeedLevel(dir.path, kBusiestLevel);
    auto runner = StartGame(dir.path);
    if (!runner) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) runner->Step(kDt);
    for (auto _ : state) runner->Step(kDt);
    Game* g = Game::instance(runner->world());
    Map* m = g ? g->map() : nullptr;
    state.counters["enemiesLeft"] = m ? m->currentEnemyCount() : -1;
    state.counters["updaters"] = double(runner->world().updateCount());
    runner->Finish();
}
BENCHMARK(BM_AutoplayBusiestMapFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<DataDir>();
        if (dir->path.empty()) {
            state.SkipWithError("no temporary folder");
            break;
        }
        state.ResumeTiming();
        auto runner = StartGame(dir->path);
        if (runner) runner->Step(kDt);
        state.PauseTiming();
        if (runner) runner->Finish();
        runner.reset();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
