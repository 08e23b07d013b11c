// Per-frame cost of the motion services: a busy screen of tweens, the camera
// stage with three virtual cameras, and spline riders.
#include <benchmark/benchmark.h>

#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/noise_stage.h"
#include "camera/virtual_camera.h"
#include "scene/world.h"
#include "spline/spline_follower.h"
#include "spline/spline_track.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

using namespace eng;

// `n` looping moves and as many value tweens, stepped one frame at a time.
static void BM_TweenFrame(benchmark::State& state) {
    World w;
    w.log().setEcho(false);
    auto& tweens = TweenSystem::Install(w);
    const int n = int(state.range(0));
    std::vector<float> values(size_t(n), 0.f);
    for (int i = 0; i < n; ++i) {
        Object* o = w.CreateObject("o");
        DOMove(*o, {float(i), 1, 0}, 1).SetLoops(-1, LoopType::Yoyo);
        float* v = &values[size_t(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1, 2)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(o);
    }
    for (auto _ : state) w.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

// The camera stage: three virtual cameras (one with noise), a brain, and
// `Camera::main` asked once a frame as the renderer does, in a scene of 500 objects.
static void BM_CameraFrame(benchmark::State& state) {
    World w;
    w.log().setEcho(false);
    for (int i = 0; i < 500; ++i) w.CreateObject("filler");
    Object* player = w.CreateObject("player");
    Object* camObj = w.CreateObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraBrain>();
    for (int i = 0; i < 3; ++i) {
        auto* v = w.CreateObject("vcam")->AddComponent<VirtualCamera>();
        v->follow = RefOf(player);
        v->lookAt = RefOf(player);
        v->gameObject().AddComponent<FramingFollower>();
        v->priority = i;
        if (i == 2) v->gameObject().AddComponent<NoiseStage>();
    }
    for (auto _ : state) {
        w.Frame(1.f / 60);
        benchmark::DoNotOptimize(Camera::main(w));
    }
}
BENCHMARK(BM_CameraFrame);

// `n` riders on one closed Catmull-Rom track of 32 points.
static void BM_SplineRiders(benchmark::State& state) {
    World w;
    w.log().setEcho(false);
    auto* track = w.CreateObject("track")->AddComponent<SplineTrack>();
    for (int i = 0; i < 32; ++i) {
        float a = float(i) / 32 * 6.2831853f;
        track->points.push_back({std::cos(a) * 50, std::sin(a * 3) * 2, std::sin(a) * 50});
    }
    track->closed = true;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* f = w.CreateObject("rider")->AddComponent<SplineFollower>();
        f->track = RefOf(track);
        f->loop = true;
        f->speed = 10 + float(i);
    }
    for (auto _ : state) w.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SplineRiders)->Arg(10)->Arg(50);
