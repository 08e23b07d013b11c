// The test level with the physics service, and a character built in code
// whose controller is scripted by the test and writes down every callback.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "motor/character_motor.h"
#include "physics/capsule_collider.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "render/render_types.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng::test {

// Moves at `velocity`; with `gravity` it integrates a fall while the motor
// reports no stable ground. Hooks let a test act inside any callback.
class ScriptedController : public ICharacterController {
  public:
    // Set by MotorTest::Character. UpdateVelocity reads it only while `gravity` is positive, so it
    // must be set before a step with gravity runs.
    CharacterMotor* motor = nullptr;
    glm::vec3 velocity{0};
    float gravity = 0;
    std::vector<std::string> calls;
    std::vector<std::string> askedColliders;  // names given to IsColliderValidForCollisions
    // When left empty, IsColliderValidForCollisions accepts each collider it is asked about.
    std::function<bool(Collider&)> accept;
    std::function<void(const std::string&)> onCall;
    // Runs last in UpdateVelocity, so what it writes replaces both `velocity` and the fall.
    std::function<void(glm::vec3&)> overrideVelocity;

    void BeforeCharacterUpdate(float) override { Call("BeforeCharacterUpdate"); }
    void PostGroundingUpdate(float) override { Call("PostGroundingUpdate"); }
    void UpdateRotation(glm::quat&, float) override { Call("UpdateRotation"); }
    void UpdateVelocity(glm::vec3& v, float dt) override {
        Call("UpdateVelocity");
        if (gravity > 0) {
            // At 37.5 gravity and a 0.02 s step, each step off stable ground adds -0.75 to the
            // fall speed. Stable ground resets it to 0, so the next fall starts from rest.
            fallSpeed_ = motor->IsStableOnGround() ? 0 : fallSpeed_ - gravity * dt;
            // Built afresh from `velocity`, not added to the incoming `v`, because fallSpeed_
            // already holds the whole fall and would otherwise be counted again every step.
            v = velocity + glm::vec3(0, fallSpeed_, 0);
        } else {
            v = velocity;
        }
        if (overrideVelocity) overrideVelocity(v);
    }
    void AfterCharacterUpdate(float) override { Call("AfterCharacterUpdate"); }
    bool IsColliderValidForCollisions(Collider& c) override {
        // Kept apart from `calls`: these queries go neither through Call nor to onCall.
        askedColliders.push_back(c.gameObject().name());
        return !accept || accept(c);
    }
    void OnGroundHit(Collider& c, const glm::vec3&, const glm::vec3&,
                     HitStabilityReport&) override {
        Call("OnGroundHit " + c.gameObject().name());
    }
    void OnMovementHit(Collider& c, const glm::vec3&, const glm::vec3&,
                       HitStabilityReport&) override {
        Call("OnMovementHit " + c.gameObject().name());
    }
    void ProcessHitStabilityReport(Collider& c, const glm::vec3&, const glm::vec3&,
                                   const glm::vec3&, const glm::quat&,
                                   HitStabilityReport&) override {
        Call("ProcessHitStabilityReport " + c.gameObject().name());
    }
    void OnDiscreteCollisionDetected(Collider& c) override {
        Call("OnDiscreteCollisionDetected " + c.gameObject().name());
    }

  private:
    void Call(const std::string& what) {
        calls.push_back(what);
        // The entry is stored first, so a hook finds its own call at the end of `calls`.
        if (onCall) onCall(what);
    }
    float fallSpeed_ = 0;
};

class MotorTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    // Physics and both sets of types are in place before the level template is instantiated.
    MotorTest() : world(Options()) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        physics = &PhysicsWorld::Install(world);
        RegisterMotorTypes(world.types());
        RegisterRenderTypes(world.types());
        level = world.Instantiate(*world.resources().LoadTemplate("Levels/TestLevel"));
    }

    // Static because it runs while `world`, the first member, is still being initialised.
    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        return o;
    }

    // A 2-high, 0.5-radius capsule standing with its feet at `feet`.
    CharacterMotor* Character(const glm::vec3& feet) {
        Object* o = world.CreateObject("Character");
        o->transform().setPosition(feet);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.5f);
        capsule->setHeight(2);
        // Half the height above the origin, so the capsule's bottom, and not its middle, is at the
        // object's position.
        capsule->setCenter({0, 1, 0});
        o->AddComponent<Rigidbody>()->setIsKinematic(true);
        CharacterMotor* m = o->AddComponent<CharacterMotor>();
        // Lies between the 30 and 70 degree ramps of the slope tests, so one is stable and the
        // other is not.
        m->maxStableSlopeAngle = 50;
        controller.motor = m;
        m->CharacterController = &controller;
        // Velocity is still zero here if the test sets it after this call. Only `calls` is cleared
        // afterwards; askedColliders keeps its entries.
        world.Frame(kStep);  // starts the components
        controller.calls.clear();
        return m;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kStep);
    }
    // Steps until `done` holds (at most `max`); the number of steps taken.
    int StepsUntil(const std::function<bool()>& done, int max) {
        // The condition is tested after a frame, so success gives at least 1 and running out gives
        // -1. Callers therefore check for more than 0 and can multiply by kStep to get seconds.
        for (int i = 1; i <= max; ++i) {
            world.Frame(kStep);
            if (done()) return i;
        }
        return -1;
    }

    World world;
    PhysicsWorld* physics = nullptr;
    Object* level = nullptr;
    // Shared by the whole fixture: a second Character() would use the same controller and point
    // its `motor` at the newer one.
    ScriptedController controller;
};

}  // namespace eng::test
