// A World with the physics service and helpers that build bodies in code.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics/box_collider.h"
#include "physics/capsule_collider.h"
#include "physics/mesh_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "scene/world.h"

namespace eng::test {

// Writes down every contact and trigger callback it receives.
class Recorder : public Component {
    ENG_TYPE(Recorder, Component)
  public:
    std::vector<std::string> events;  // "TriggerEnter Other" ...
    // An enter sets both and a stay only the second. After a landing the first still shows the
    // impact and the second the latest contact; an exit changes neither.
    Collision enterCollision, lastCollision;
    // Counts trigger and collision stays together, over all pairs. They are kept out of the event
    // list so that it can be compared as a whole.
    int stays = 0;

    void OnTriggerEnter(Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        enterCollision = lastCollision = c;
        Add("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override {
        lastCollision = c;
        ++stays;
    }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider); }
    // Matches the full text, such as "TriggerEnter Ball".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& s : events) n += s == e;
        return n;
    }

  private:
    void Add(const char* what, Collider& o) {
        // The name is copied during the callback, so the entry can still be read after the other
        // object is destroyed.
        events.push_back(std::string(what) + " " + o.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    explicit PhysicsTest(WorldOptions options = {}) : world(std::move(options)) {
        world.log().setEcho(false);
        // Keeps messages so that tests can search them with contains().
        world.log().setCapture(true);
        physics = &PhysicsWorld::Install(world);
    }

    // One frame of one fixed step.
    void Steps(int n) {
        // A frame as long as the fixed step holds one step, so tests can count time in steps.
        for (int i = 0; i < n; ++i) world.Frame(world.time().fixedDeltaTime);
    }

    Object* Make(const std::string& name, const glm::vec3& pos, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent);
        // Sets the world position, also for a child: it isn't an offset from the parent.
        o->transform().setPosition(pos);
        return o;
    }
    // Static because no Rigidbody is added.
    Object* StaticBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                      int layer = 0) {
        Object* o = Make(name, pos);
        o->setLayer(layer);
        o->AddComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // The top is at y = 0, since the centre is half the thickness below it.
    Object* Floor() { return StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    Rigidbody* DynamicBox(const std::string& name, const glm::vec3& pos, float size = 1) {
        Object* o = Make(name, pos);
        o->AddComponent<BoxCollider>()->setSize(glm::vec3(size));
        // Returns the body; tests reach the object through gameObject().
        return o->AddComponent<Rigidbody>();
    }
    Rigidbody* DynamicSphere(const std::string& name, const glm::vec3& pos, float radius) {
        Object* o = Make(name, pos);
        o->AddComponent<SphereCollider>()->setRadius(radius);
        return o->AddComponent<Rigidbody>();
    }

    World world;
    PhysicsWorld* physics = nullptr;
};

}  // namespace eng::test
