// Rigid bodies: resting, forces, gravity, drag, fast bodies, kinematic moves,
// and settings loaded from content.
#include <glm/gtc/epsilon.hpp>

#include "physics_fixture.h"
#include "resources/resources.h"

namespace eng::test {
namespace {

// Checks how rigid bodies move once the world is stepped, and how their settings arrive from
// content. The tests build bodies with the fixture's helpers, change forces, flags or transforms,
// advance time with Steps and then compare the transform or velocity with a value worked out by
// hand. Those values rest on a fixed step of 0.02 s, so 50 steps make one second. The content test
// parses a template instead and reads the fields of the instance made from it.
TEST_F(PhysicsTest, BoxFallsAndRestsOnTheFloor) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    Steps(150);
    // The floor's top is at y = 0, the box is 1 high.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box->velocity().y, 0, 0.05f);
    // The body's own position and the object's transform are two separate reads and have to agree
    // once a step is over.
    EXPECT_NEAR(box->position().y, box->transform().position().y, 1e-5f);
}

TEST_F(PhysicsTest, StackedBoxesRestOnEachOther) {
    Floor();
    Rigidbody* low = DynamicBox("Low", {0, 0.6f, 0});
    // The boxes start with small gaps, 0.1 under Low and 0.2 between the two, so both drop before
    // they settle. The upper box gets the wider tolerance because its height depends on two
    // contacts.
    Rigidbody* high = DynamicBox("High", {0, 1.8f, 0});
    Steps(200);
    EXPECT_NEAR(low->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(high->transform().position().y, 1.5f, 0.07f);
}

TEST_F(PhysicsTest, InstallAgainKeepsTheOnePhysics) {
    // The fixture has already installed the service on this world, so a second call must hand back
    // the same instance.
    EXPECT_EQ(&PhysicsWorld::Install(world), physics);
    Rigidbody* box = DynamicBox("Box", {0, 30, 0});
    Steps(50);  // one second: stepped once per step, not once per Install
    // Nothing is below the box, so it falls freely for the whole second. Stepping twice per frame
    // would give about -19.6 instead.
    EXPECT_NEAR(box->velocity().y, -9.81f, 0.2f);
}

struct ForceCase {
    ForceMode mode;
    glm::vec3 force;
    float mass;
    float expectedSpeed;  // along x after one step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByMode) {
    const ForceCase& c = GetParam();
    Rigidbody* body = DynamicSphere("Ball", {0, 5, 0}, 0.5f);
    body->setUseGravity(false);
    body->setMass(c.mass);
    // This step puts the body into the simulation before the force is added;
    // ImpulseBeforeTheFirstStepCounts covers the other order.
    Steps(1);
    body->AddForce(c.force, c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(ForceCase{ForceMode::Impulse, {2, 0, 0}, 2, 1.f},
                      ForceCase{ForceMode::VelocityChange, {2, 0, 0}, 2, 2.f},
                      ForceCase{ForceMode::Force, {10, 0, 0}, 2, 10.f / 2 * 0.02f},
                      ForceCase{ForceMode::Acceleration, {10, 0, 0}, 2, 10.f * 0.02f}));

TEST_F(PhysicsTest, ImpulseBeforeTheFirstStepCounts) {
    Rigidbody* body = DynamicSphere("Ball", {0, 5, 0}, 0.5f);
    body->setUseGravity(false);
    body->AddForce({0, 0, 3}, ForceMode::Impulse);
    // Reads the velocity and writes it back before any step has run. The impulse added just above
    // must survive this, or z would end at 0 instead of 3.
    body->setVelocity(body->velocity() + glm::vec3(1, 0, 0));
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 3, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
    // The new velocity already moves the body in the same step: 3 * 0.02 = 0.06 m.
    EXPECT_NEAR(body->transform().position().z, 3 * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, GravityCanBeTurnedOffPerBodyAndChangedForTheWorld) {
    Rigidbody* floating = DynamicSphere("Floating", {0, 5, 0}, 0.5f);
    floating->setUseGravity(false);
    Rigidbody* falling = DynamicSphere("Falling", {5, 5, 0}, 0.5f);
    EXPECT_EQ(physics->gravity(), glm::vec3(0, -9.81f, 0));
    // Changed after both bodies were made, so existing bodies have to follow the new value. One
    // second at -1 gives the -1 m/s expected below.
    physics->setGravity({0, -1, 0});
    Steps(50);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 5);
    EXPECT_NEAR(falling->velocity().y, -1, 1e-3f);
    EXPECT_EQ(floating->velocity(), glm::vec3(0));
}

TEST_F(PhysicsTest, DragSlowsABody) {
    Rigidbody* free = DynamicSphere("Free", {0, 5, 0}, 0.5f);
    // Placed 10 m away along z so that the two balls never touch as they fly along x.
    Rigidbody* dragged = DynamicSphere("Dragged", {0, 5, 10}, 0.5f);
    for (auto* b : {free, dragged}) {
        b->setUseGravity(false);
        b->setVelocity({10, 0, 0});
    }
    dragged->setDrag(1);
    Steps(50);
    EXPECT_NEAR(free->velocity().x, 10, 1e-4f);
    // Each step scales the speed by 1 - drag * 0.02 = 0.98, which leaves about 3.64 after 50
    // steps. A smooth exponential decay would give about 3.68 and fail this tolerance.
    EXPECT_NEAR(dragged->velocity().x, 10 * std::pow(1 - 0.02f, 50.f), 1e-3f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsABodyUpright) {
    Floor();
    Rigidbody* body = DynamicBox("Box", {0, 0.5f, 0});
    body->setFreezeRotation(true);
    EXPECT_EQ(body->constraints(), kFreezeRotation);
    Steps(2);
    // The push acts on the top face, half a metre above the centre, so it would tip a box that is
    // free to turn.
    body->AddForceAtPosition({0, 0, 50}, body->position() + glm::vec3(0, 0.5f, 0),
                             ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(glm::angle(body->transform().rotation()), 0, 1e-4f);
    // Shows that the impulse did move the box, so the zero angle isn't the result of a push that
    // was ignored.
    EXPECT_GT(body->transform().position().z, 0.1f);
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsADynamicBody) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    Steps(5);
    // Written from outside the simulation: the next step must start from this pose and not put the
    // old one back.
    box->transform().setPosition({7, 4, 0});
    Steps(1);
    EXPECT_NEAR(box->transform().position().x, 7, 1e-4f);
    EXPECT_LT(box->transform().position().y, 4);
    // One step of falling from rest is only about 0.004 m, so the box must be just under 4.
    EXPECT_GT(box->transform().position().y, 3.9f);
}

TEST_F(PhysicsTest, FastSmallSphereDoesNotPassAThinWall) {
    StaticBox("Wall", {5, 0, 0}, {0.2f, 10, 10});
    Rigidbody* bullet = DynamicSphere("Bullet", {0, 0, 0}, 0.1f);
    bullet->setUseGravity(false);
    bullet->setVelocity({100, 0, 0});  // 2 m per step, ten times the wall
    // Without the wall the sphere would be at x = 2, 4 and 6 after the first steps. The wall fills
    // 4.9 to 5.1, so a test for overlap at the end of each step would miss it.
    Steps(10);
    EXPECT_LT(bullet->transform().position().x, 5);
}

TEST_F(PhysicsTest, KinematicBodyMovesByMovePositionAndPushes) {
    Floor();
    Object* pusherObject = Make("Pusher", {-2, 0.5f, 0});
    pusherObject->AddComponent<BoxCollider>();
    Rigidbody* pusher = pusherObject->AddComponent<Rigidbody>();
    pusher->setIsKinematic(true);
    Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
    Steps(5);
    for (int i = 1; i <= 50; ++i) {
        // A new target goes in before each step, 0.05 m further on. The last one is -2 + 50 * 0.05
        // = 0.5.
        pusher->MovePosition({-2 + i * 0.05f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusherObject->transform().position().x, 0.5f, 1e-4f);
    // The pusher's front face ends at x = 1, so a box of half size 0.5 that is still touching it
    // has its centre near 1.5.
    EXPECT_GT(box->transform().position().x, 1.2f);
}

TEST_F(PhysicsTest, BodyWithoutItsRigidbodyBecomesStatic) {
    Floor();
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    Steps(5);
    // Taken in mid-fall, so an unchanged height later means that the fall stopped when the
    // Rigidbody went.
    const float y = box->transform().position().y;
    // Only the component is destroyed. The object keeps its BoxCollider, which is why the ray
    // below still hits it, now without a rigidbody.
    world.Destroy(box);
    Steps(20);
    EXPECT_FLOAT_EQ(world.Find("Box")->transform().position().y, y);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
    EXPECT_EQ(hit.object->name(), "Box");
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, ContentSetsColliderAndBodyFields) {
    auto root = world.resources().Parse(json::parse(R"({
        "name": "Crate", "layer": 3,
        "components": [
          {"type": "Rigidbody", "fields": {"mass": 4, "drag": 0.5, "useGravity": false, "isKinematic": true,
                                           "constraints": 2}},
          {"type": "BoxCollider", "fields": {"size": [2, 3, 4], "center": [0, 1, 0], "isTrigger": true}},
          {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": 2}}
        ]})"),
                                        "test", "Crate");
    auto tmpl = std::dynamic_pointer_cast<Object>(root);
    ASSERT_TRUE(tmpl);
    // The parsed object serves as the template and the checks run on the instance, so each field
    // has to survive both parsing and instantiation.
    Object* crate = world.Instantiate(*tmpl);
    auto* rb = crate->GetComponent<Rigidbody>();
    auto* box = crate->GetComponent<BoxCollider>();
    auto* capsule = crate->GetComponent<CapsuleCollider>();
    ASSERT_TRUE(rb && box && capsule);
    EXPECT_EQ(rb->mass(), 4);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), kFreezePositionX);
    EXPECT_EQ(box->size(), glm::vec3(2, 3, 4));
    EXPECT_EQ(box->center(), glm::vec3(0, 1, 0));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(box->inWorld());
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // No step runs in this test, so the transforms are pushed to physics by hand before the bounds
    // are read.
    physics->SyncTransforms();
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.y, 1, 1e-4f);
    EXPECT_NEAR(b.size().z, 4, 0.1f);
}

TEST_F(PhysicsTest, ScaleResizesTheShape) {
    Object* o = StaticBox("Big", {0, 0, 0}, {1, 1, 1});
    // The scale changes after the collider was made. A box of size 1 scaled by 4 spans -2 to 2, so
    // the ray from x = 10 must stop at 2 and not at 0.5.
    o->transform().setLocalScale({4, 1, 1});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({10, 0, 0}, {-1, 0, 0}, 20, &hit));
    EXPECT_NEAR(hit.point.x, 2, 1e-3f);
}

}  // namespace
}  // namespace eng::test
