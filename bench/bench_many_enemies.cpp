// The whole game headless on a first map that also holds `range(0)` turrets
// spread far apart over a wide field (each out of reach of the others and,
// but for a few, of the player): one frame after the bot has started. The
// frame should cost about the same however many stand far away.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/haptics.h"
#include "runner.h"
#include "scene/world.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;
// Farther apart than twice a turret's sight, so that no two see each other.
constexpr float kSpacing = 60;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "stormsuit-many-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// A copy of the content whose Map0 has `turrets` more, on a square grid
// beyond the end of the map.
bool WriteContent(const fs::path& dir, int turrets) {
    std::error_code ec;
    fs::copy(STORMSUIT_CONTENT_DIR, dir, fs::copy_options::recursive, ec);
    if (ec) return false;
    const fs::path mapFile = dir / "Maps" / "Map0.json";
    std::ifstream in(mapFile);
    nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded()) return false;
    int side = 1;
    while (side * side < turrets) ++side;
    for (auto& child : map["children"]) {
        if (child.value("name", "") != "Enemies") continue;
        for (int i = 0; i < turrets; ++i) {
            const float x = (float(i % side) - float(side) * 0.5f) * kSpacing;
            const float z = 120 + float(i / side) * kSpacing;
            child["children"].push_back({{"template", "Templates/Enemies/Turret"},
                                         {"name", "FarTurret" + std::to_string(i)},
                                         {"position", {x, 0, z}},
                                         {"rotation", {0, 180, 0}}});
        }
    }
    std::ofstream out(mapFile);
    out << map.dump();
    return bool(out);
}

void BM_FrameWithFarTurrets(benchmark::State& state) {
    TempDir content, data;
    if (content.path.empty() || data.path.empty() ||
        !WriteContent(content.path / "content", int(state.range(0)))) {
        state.SkipWithError("no content copy");
        return;
    }
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = data.path.string();
    o.contentDir = (content.path / "content").string();
    GameRunner runner(o);
    runner.installFrontEnd = [](eng::World& w) {
        w.log().setEcho(false);
        w.Add<eng::Haptics>(std::make_shared<eng::NullHaptics>());
    };
    std::string error;
    if (!runner.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) runner.Step(kDt);
    for (auto _ : state) runner.Step(kDt);
    state.counters["turrets"] = double(state.range(0));
    runner.Finish();
}
BENCHMARK(BM_FrameWithFarTurrets)
    ->Arg(0)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
