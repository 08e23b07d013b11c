// One character motor step on the test level: walking on open floor, and
// walking into a wall (sliding, step-up attempts); then whole frames of one
// fixed step each, where physics steps too and keeps the character's own
// body where the motor moved it, as in the game.
#include <benchmark/benchmark.h>

#include "motor/character_motor.h"
#include "physics/capsule_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "render/render_types.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace {

// Walks at a set velocity under gravity.
class Walker : public eng::ICharacterController {
  public:
    eng::CharacterMotor* motor = nullptr;
    glm::vec3 walk{0};
    void BeforeCharacterUpdate(float) override {}
    void PostGroundingUpdate(float) override {}
    void UpdateRotation(glm::quat&, float) override {}
    void UpdateVelocity(glm::vec3& v, float dt) override {
        fall_ = motor->IsStableOnGround() ? 0 : fall_ - 37.5f * dt;
        v = walk + glm::vec3(0, fall_, 0);
    }
    void AfterCharacterUpdate(float) override {}
    bool IsColliderValidForCollisions(eng::Collider&) override { return true; }
    void OnGroundHit(eng::Collider&, const glm::vec3&, const glm::vec3&,
                     eng::HitStabilityReport&) override {}
    void OnMovementHit(eng::Collider&, const glm::vec3&, const glm::vec3&,
                       eng::HitStabilityReport&) override {}
    void ProcessHitStabilityReport(eng::Collider&, const glm::vec3&, const glm::vec3&,
                                   const glm::vec3&, const glm::quat&,
                                   eng::HitStabilityReport&) override {}
    void OnDiscreteCollisionDetected(eng::Collider&) override {}

  private:
    float fall_ = 0;
};

struct Level {
    eng::World world;
    Walker walker;
    eng::CharacterMotor* motor = nullptr;

    Level(const glm::vec3& feet, const glm::vec3& walk) : world(Options()) {
        world.log().setEcho(false);
        eng::PhysicsWorld::Install(world);
        eng::RegisterMotorTypes(world.types());
        eng::RegisterRenderTypes(world.types());
        world.Instantiate(*world.resources().LoadTemplate("Levels/TestLevel"));
        eng::Object* o = world.CreateObject("Character");
        o->transform().setPosition(feet);
        auto* capsule = o->AddComponent<eng::CapsuleCollider>();
        capsule->setCenter({0, 1, 0});
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        motor = o->AddComponent<eng::CharacterMotor>();
        walker.motor = motor;
        walker.walk = walk;
        motor->CharacterController = &walker;
        for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    }
    static eng::WorldOptions Options() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        return o;
    }
};

void BM_MotorStepWalkingOnFloor(benchmark::State& state) {
    Level level({0, 0.01f, -20}, {0, 0, 0});
    float t = 0;
    for (auto _ : state) {
        // A slow circle on open floor.
        t += 0.02f;
        level.walker.walk = glm::vec3(std::cos(t), 0, std::sin(t)) * 5.f;
        level.motor->Step(0.02f);
    }
}
BENCHMARK(BM_MotorStepWalkingOnFloor);

void BM_MotorStepAgainstAWall(benchmark::State& state) {
    Level level({0, 0.01f, 13.9f}, {1, 0, 5});
    for (auto _ : state) {
        level.motor->Step(0.02f);
        if (level.motor->TransientPosition().x > 4) level.motor->SetPosition({-4, 0.01f, 13.9f});
    }
}
BENCHMARK(BM_MotorStepAgainstAWall);

// The motor through its own hook, with Bullet stepped after it: the sweeps
// start inside the character's up-to-date body, which they must look past.
void BM_MotorAndPhysicsFrameWalkingOnFloor(benchmark::State& state) {
    Level level({0, 0.01f, -20}, {0, 0, 0});
    float t = 0;
    for (auto _ : state) {
        t += 0.02f;
        level.walker.walk = glm::vec3(std::cos(t), 0, std::sin(t)) * 5.f;
        level.world.Frame(0.02f);
    }
}
BENCHMARK(BM_MotorAndPhysicsFrameWalkingOnFloor)->Unit(benchmark::kMicrosecond);

void BM_MotorAndPhysicsFrameAgainstAWall(benchmark::State& state) {
    Level level({0, 0.01f, 13.9f}, {1, 0, 5});
    for (auto _ : state) {
        level.world.Frame(0.02f);
        if (level.motor->TransientPosition().x > 4) level.motor->SetPosition({-4, 0.01f, 13.9f});
    }
}
BENCHMARK(BM_MotorAndPhysicsFrameAgainstAWall)->Unit(benchmark::kMicrosecond);

}  // namespace
