// Navigation on a 200 x 200 m map with 100 static boxes (fixed seed): building
// its mesh from the colliders, paths across it, and a frame of 100 agents
// walking it.
#include <benchmark/benchmark.h>

#include <random>

#include <glm/gtc/quaternion.hpp>

#include "nav/nav_mesh.h"
#include "nav/nav_mesh_agent.h"
#include "physics/box_collider.h"
#include "scene/world.h"

namespace {

using namespace eng;

struct Map {
    World world;
    Object* root;

    // The floor is 1 high and centred at -0.5, which puts its top at y = 0, the height of the path
    // ends in kEnds.
    Map() {
        world.log().setEcho(false);
        root = world.CreateObject("Map");
        Object* floor = world.CreateObject("Floor", root);
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({200, 1, 200});
        std::mt19937 rng(7);
        // A box centre lies within 90 of the middle and a side is at most 8, so even a box turned
        // by 45 degrees reaches no farther than about 95.7, short of the 97 used by kEnds.
        // Widening either range can bury an end point.
        std::uniform_real_distribution<float> pos(-90, 90), side(2, 8), high(1, 4), yaw(0, 360);
        for (int i = 0; i < 100; ++i) {
            Object* box = world.CreateObject("Box", root);
            // Drawn into a variable because two places need it: the centre at h / 2 rests the box
            // on the floor only if its size uses the same h.
            const float h = high(rng);
            box->transform().setPosition({pos(rng), h / 2, pos(rng)});
            box->transform().setRotation(
                glm::angleAxis(glm::radians(yaw(rng)), glm::vec3(0, 1, 0)));
            box->AddComponent<BoxCollider>()->setSize({side(rng), h, side(rng)});
        }
    }
};

// Far corners and edge midpoints, which no box reaches.
const glm::vec3 kEnds[] = {{-97, 0, -97}, {97, 0, 97}, {-97, 0, 97}, {97, 0, -97},
                           {0, 0, -97},   {0, 0, 97},  {-97, 0, 0},  {97, 0, 0}};

void BM_BuildMap(benchmark::State& state) {
    Map map;
    NavMesh nav;
    NavBuildSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!nav.Build(*map.root, settings)) state.SkipWithError(nav.lastError().c_str());
    }
    state.counters["tiles"] = nav.tileCount();
    state.counters["polygons"] = nav.polygonCount();
}
// 0: threads picked from the machine.
BENCHMARK(BM_BuildMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindPathAcross(benchmark::State& state) {
    Map map;
    NavMesh nav;
    // A failure set before the loop makes the loop run zero times, so no path is asked of a mesh
    // that was not built.
    if (!nav.Build(*map.root, {})) state.SkipWithError(nav.lastError().c_str());
    std::vector<glm::vec3> corners;
    size_t i = 0, cornersTotal = 0;
    for (auto _ : state) {
        const glm::vec3& from = kEnds[i % 8];
        // Flipping the lowest bit pairs each end with its opposite: 0 with 1, 2 with 3 and so on.
        // For i = 3 the path runs from (97, 0, -97) to (-97, 0, 97), the reverse of the one for i
        // = 2.
        const glm::vec3& to = kEnds[(i % 8) ^ 1];
        if (!nav.FindPath(from, to, corners)) state.SkipWithError("no path across the map");
        cornersTotal += corners.size();
        ++i;
    }
    state.counters["corners"] =
        benchmark::Counter(static_cast<double>(cornersTotal), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindPathAcross)->Unit(benchmark::kMicrosecond);

void BM_AgentsFrame(benchmark::State& state) {
    Map map;
    // The agents are given no mesh, so this must be the one that belongs to their world and not a
    // local NavMesh as above.
    NavMesh& nav = NavMesh::Of(map.world);
    if (!nav.Build(*map.root, {})) state.SkipWithError(nav.lastError().c_str());
    std::vector<NavMeshAgent*> agents;
    // Trips started by each agent. Agent 3 begins at end 3 and is sent to end 4, then 5, wrapping
    // after 7.
    std::vector<size_t> trips(100, 0);
    for (int i = 0; i < 100; ++i) {
        Object* o = map.world.CreateObject("Agent");
        o->transform().setPosition(kEnds[i % 8]);
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    for (auto _ : state) {
        // Choosing new destinations is kept out of the measured time; what the agents do with them
        // inside Frame is not.
        state.PauseTiming();
        // From one end of the map to the next.
        for (size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->hasPath()) agents[i]->SetDestination(kEnds[(i + ++trips[i]) % 8]);
        state.ResumeTiming();
        map.world.Frame(1.f / 60);
    }
    // A snapshot after the last frame: near 100 means that the timed frames really had agents
    // under way.
    int walking = 0;
    for (NavMeshAgent* a : agents) walking += a->hasPath();
    state.counters["walking"] = walking;
}
BENCHMARK(BM_AgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
