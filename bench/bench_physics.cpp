// One physics step of a busy scene: 500 dynamic boxes and spheres on a floor
// (a fifth of them stacked on others) and 200 static triggers among them,
// each trigger and body with a component that hears its callbacks.
#include <benchmark/benchmark.h>

#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "scene/world.h"

namespace {

using namespace eng;

class Listener : public Component {
    ENG_TYPE(Listener, Component)
  public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionStay(const Collision&) override { ++calls; }
};

struct Scene {
    World world;
    PhysicsWorld* physics;
    std::vector<Rigidbody*> bodies;

    Scene() {
        world.log().setEcho(false);
        physics = &PhysicsWorld::Install(world);
        Object* floor = world.CreateObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({200, 1, 200});
        // 20 x 20 on the floor, 100 more on top of the first 100.
        for (int i = 0; i < 500; ++i) {
            const int cell = i % 400;
            const float x = (cell % 20) * 2.5f - 25, z = (cell / 20) * 2.5f - 25;
            const float y = i < 400 ? 0.5f : 1.55f;
            Object* o = world.CreateObject("Body");
            o->transform().setPosition({x, y, z});
            if (i % 2 == 0)
                o->AddComponent<BoxCollider>();
            else
                o->AddComponent<SphereCollider>();
            o->AddComponent<Listener>();
            bodies.push_back(o->AddComponent<Rigidbody>());
        }
        // Triggers between and over the bodies.
        for (int i = 0; i < 200; ++i) {
            Object* t = world.CreateObject("Trigger");
            t->transform().setPosition({(i % 20) * 2.5f - 23.75f, 1, (i / 20) * 5.f - 25});
            auto* box = t->AddComponent<BoxCollider>();
            box->setSize({1.5f, 2, 1.5f});
            box->setIsTrigger(true);
            t->AddComponent<Listener>();
        }
        for (int i = 0; i < 150; ++i) physics->Step(0.02f);  // settle
    }
};

// Bodies at rest are asleep, as they are in play most of the time.
void BM_PhysicsStepSettled(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.physics->Step(0.02f);
    state.counters["pairs"] = static_cast<double>(scene.physics->contactPairCount());
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

// Every body awake: the full contact solve and every stay callback.
void BM_PhysicsStepAwake(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (auto* b : scene.bodies) b->WakeUp();
        scene.physics->Step(0.02f);
    }
    state.counters["pairs"] = static_cast<double>(scene.physics->contactPairCount());
}
BENCHMARK(BM_PhysicsStepAwake)->Unit(benchmark::kMicrosecond);

// Right after the drop: everything falling, landing and bouncing.
void BM_PhysicsStepFalling(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        for (auto* b : scene->bodies) b->setPosition(b->position() + glm::vec3(0, 2, 0));
        for (int i = 0; i < 10; ++i) scene->physics->Step(0.02f);
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) scene->physics->Step(0.02f);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_PhysicsStepFalling)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
