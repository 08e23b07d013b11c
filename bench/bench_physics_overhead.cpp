// What the physics service costs over Bullet itself: one settled scene (500
// boxes and spheres at rest on a floor, a fifth stacked, 200 triggers among
// them) built once through the service, with components that hear enters
// and exits, and once straight in Bullet, stepped in turn in one loop. The
// ratio counter is the service's step time over Bullet's.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "scene/world.h"

namespace {

using namespace eng;

constexpr int kBodies = 500;
constexpr int kTriggers = 200;
constexpr float kStep = 0.02f;
// Three simulated seconds, run by both scenes before any timing.
constexpr int kSettleSteps = 150;

// The first 400 bodies fill a 20 x 20 grid; the rest start again at its first cell, one level up.
// Body 423 has cell 23, so it sits at (-17.5, 1.55, -22.5), right above body 23. Both indices have
// the same parity, so boxes land on boxes and spheres on spheres, after a drop of 0.05.
glm::vec3 BodyPosition(int i) {
    const int cell = i % 400;
    return {(cell % 20) * 2.5f - 25, i < 400 ? 0.5f : 1.55f, (cell / 20) * 2.5f - 25};
}
// Columns lie halfway between the body columns. Trigger 0 is centred at x = -23.75 and 1.5 wide,
// so it spans -24.5 to -23, just meeting the sides of bodies 0 and 1. Rows are 5 apart, so they
// fall on every second row of bodies.
glm::vec3 TriggerPosition(int i) {
    return {(i % 20) * 2.5f - 23.75f, 1, (i / 20) * 5.f - 25};
}

// Hears what changes, as most of the game's components do.
class ChangeListener : public Component {
    ENG_TYPE(ChangeListener, Component)
  public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
    void OnCollisionEnter(const Collision&) override { ++calls; }
    void OnCollisionExit(const Collision&) override { ++calls; }
};

// Hears the stays too: every touching pair is an event every step.
class StayListener : public ChangeListener {
    ENG_TYPE(StayListener, ChangeListener)
  public:
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnCollisionStay(const Collision&) override { ++calls; }
};

// Listener goes on every body and every trigger, so the template argument alone decides which
// callbacks the scene pays for.
template <class Listener>
struct ServiceScene {
    World world;
    PhysicsWorld* physics;
    // Borrowed pointers, valid as long as the world above; nothing here deletes them.
    std::vector<Rigidbody*> bodies;
    int awake() const {
        int n = 0;
        for (auto* b : bodies) n += !b->IsSleeping();
        return n;
    }

    ServiceScene() {
        world.log().setEcho(false);
        physics = &PhysicsWorld::Install(world);
        Object* floor = world.CreateObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({200, 1, 200});
        for (int i = 0; i < kBodies; ++i) {
            Object* o = world.CreateObject("Body");
            o->transform().setPosition(BodyPosition(i));
            if (i % 2 == 0)
                o->AddComponent<BoxCollider>();
            else
                o->AddComponent<SphereCollider>();
            o->AddComponent<Listener>();
            bodies.push_back(o->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kTriggers; ++i) {
            Object* t = world.CreateObject("Trigger");
            t->transform().setPosition(TriggerPosition(i));
            auto* box = t->AddComponent<BoxCollider>();
            box->setSize({1.5f, 2, 1.5f});
            box->setIsTrigger(true);
            t->AddComponent<Listener>();
        }
        for (int i = 0; i < kSettleSteps; ++i) physics->Step(kStep);
    }
};

// The same scene with the service's Bullet settings, and nothing on top.
struct RawScene {
    // The order of these members matters. The world keeps pointers to the four before it, so they
    // must be constructed earlier and destroyed later. The shapes, statics and bodies come after
    // it and are destroyed first, which is why the destructor has to empty the world by hand.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet takes half extents, so this is the 200 x 1 x 200 floor of the service scene, and the
    // trigger below is its 1.5 x 2 x 1.5 box.
    btBoxShape floorShape{btVector3(100, 0.5f, 100)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphereShape{0.5f};
    btBoxShape triggerShape{btVector3(0.75f, 1, 0.75f)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    // The shape is shared and stays owned by the scene. The world stores only a raw pointer to the
    // object, so the unique_ptr kept in statics must outlive its membership there.
    void AddStatic(btCollisionShape* shape, const btVector3& at, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Without contact response a trigger still gets its contacts found, but pushes nothing.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // The mask is every group but the static one, so the floor and the triggers make no pairs
        // with each other, only with the bodies.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        // Bullet skips a pair only when neither side is active. A static left in its default
        // active state would keep its pairs with sleeping bodies in the narrow phase at every
        // step.
        o->forceActivationState(ISLAND_SLEEPING);
        statics.push_back(std::move(o));
    }

    RawScene() {
        // Set before the bodies are added, since addRigidBody gives each body the world's gravity
        // of that moment.
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bounding boxes are then refreshed only for active objects, so sleeping ones cost nothing
        // here.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 6;
        boxShape.setMargin(0.04f);
        floorShape.setMargin(0.04f);
        triggerShape.setMargin(0.04f);
        AddStatic(&floorShape, btVector3(0, -0.5f, 0), false);
        for (int i = 0; i < kBodies; ++i) {
            // Even indices are boxes and odd ones spheres, as in ServiceScene; the two must stay
            // alike for the ratio to mean anything.
            btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(&boxShape)
                                                 : static_cast<btCollisionShape*>(&sphereShape);
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(1, inertia);
            // There is no motion state to read a start position from, so the transform is set
            // directly below.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            auto b = std::make_unique<btRigidBody>(info);
            const glm::vec3 p = BodyPosition(i);
            b->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b->setDamping(0, 0);
            // The swept test starts when a body moves more than 0.5 in one step, which at 0.02 s
            // is above 25 m/s.
            b->setCcdMotionThreshold(0.5f);
            b->setCcdSweptSphereRadius(0.25f);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        for (int i = 0; i < kTriggers; ++i) {
            const glm::vec3 p = TriggerPosition(i);
            AddStatic(&triggerShape, btVector3(p.x, p.y, p.z), true);
        }
        // With zero substeps allowed, Bullet advances by exactly the time given, in one step, with
        // no accumulator or interpolation. Each call is therefore one step, to match one Step of
        // the service.
        for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(kStep, 0, kStep);
    }
    // Everything leaves the world while the objects and their shapes still exist; the members
    // would otherwise be freed with the world still pointing at them.
    ~RawScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
};

void BM_RawBulletStepSettled(benchmark::State& state) {
    RawScene raw;
    for (auto _ : state) raw.world.stepSimulation(kStep, 0, kStep);
    state.counters["manifolds"] = raw.dispatcher.getNumManifolds();
}
BENCHMARK(BM_RawBulletStepSettled)->Unit(benchmark::kMicrosecond);

// Both in one loop, so that both see the same machine at the same moment.
template <class Listener>
void ServiceOverRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    RawScene raw;
    ServiceScene<Listener> service;
    Clock::duration rawTime{}, serviceTime{};
    for (auto _ : state) {
        // The middle reading ends one span and starts the other, so no time between the two steps
        // is lost. The time the library itself reports covers both steps together, hence the
        // separate sums.
        const auto t0 = Clock::now();
        raw.world.stepSimulation(kStep, 0, kStep);
        const auto t1 = Clock::now();
        service.physics->Step(kStep);
        const auto t2 = Clock::now();
        rawTime += t1 - t0;
        serviceTime += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["service_us"] =
        std::chrono::duration<double, std::micro>(serviceTime).count() / n;
    // A ratio of the totals, not a mean of ratios, so that one odd step weighs little. Totals of
    // 200 and 260 ms give 1.3.
    state.counters["ratio"] = std::chrono::duration<double>(serviceTime).count() /
                              std::chrono::duration<double>(rawTime).count();
    state.counters["pairs"] = double(service.physics->contactPairCount());
    // To be read beside rawAwake: if one scene has bodies awake and the other does not, the two
    // did unequal work and the ratio says little.
    state.counters["awake"] = service.awake();
    int rawAwake = 0;
    for (auto& b : raw.bodies) rawAwake += b->isActive();
    state.counters["rawAwake"] = rawAwake;
}

void BM_ServiceOverRawSettledHearingChanges(benchmark::State& state) {
    ServiceOverRaw<ChangeListener>(state);
}
BENCHMARK(BM_ServiceOverRawSettledHearingChanges)->Unit(benchmark::kMicrosecond);

void BM_ServiceOverRawSettledHearingStays(benchmark::State& state) {
    ServiceOverRaw<StayListener>(state);
}
BENCHMARK(BM_ServiceOverRawSettledHearingStays)->Unit(benchmark::kMicrosecond);

}  // namespace
