// The controller contract: the order of one step's callbacks, a controller
// replaced inside a callback, colliders the controller rejects, and values
// the motor refuses.
#include <algorithm>
#include <limits>

#include "motor_fixture.h"

namespace eng::test {
namespace {

// Steps a character motor with a scripted controller that records the callbacks it receives, then
// checks their order or the movement that results. The motor, the controller and a world with
// named obstacles come from the MotorTest fixture. Tests set the controller's velocity or filter,
// run steps and read the motor's transient position; the helper here strips recorded calls by
// prefix where they are not under test.
std::vector<std::string> Without(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    // rfind from position 0 can match only at the start, so "OnGroundHit" drops "OnGroundHit
    // Floor" but keeps "ProcessHitStabilityReport Floor".
    for (auto& c : calls)
        if (c.rfind(prefix, 0) != 0) out.push_back(c);
    return out;
}

TEST_F(MotorTest, OneStepCallsTheControllerInOrder) {
    // Standing on the floor, walking into the wall, touching it at the end.
    CharacterMotor* m = Character({0, 0, 13.9f});
    m->discreteCollisionEvents = true;
    Steps(1);  // settles onto the floor
    // Forgets the settling step, so the list compared below holds the calls of exactly one step.
    controller.calls.clear();
    controller.velocity = {0, 0, 5};
    Steps(1);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{
                                    "BeforeCharacterUpdate",
                                    "OnGroundHit Floor",
                                    "ProcessHitStabilityReport Floor",
                                    "PostGroundingUpdate",
                                    "UpdateRotation",
                                    "UpdateVelocity",
                                    "OnMovementHit Wall",
                                    "ProcessHitStabilityReport Wall",
                                    "OnDiscreteCollisionDetected Floor",
                                    "OnDiscreteCollisionDetected Wall",
                                    "AfterCharacterUpdate",
                                }));
    // Every collider acted on was offered to the filter first.
    for (const char* name : {"Floor", "Wall"})
        EXPECT_NE(
            std::find(controller.askedColliders.begin(), controller.askedColliders.end(), name),
            controller.askedColliders.end())
            << name;
}

TEST_F(MotorTest, ControllerReplacedInsideACallbackGetsTheRestOfTheStep) {
    CharacterMotor* m = Character({0, 0, 0});
    ScriptedController other;
    other.motor = m;
    other.velocity = {0, 0, 5};
    // The swap happens while the motor is inside UpdateRotation, so the motor has to read
    // CharacterController afresh for the next callback and not keep the pointer it began the step
    // with.
    controller.onCall = [&](const std::string& what) {
        if (what == "UpdateRotation") m->CharacterController = &other;
    };
    const float z0 = m->TransientPosition().z;
    Steps(1);
    EXPECT_EQ(Without(controller.calls, "OnGroundHit").back(), "UpdateRotation");
    ASSERT_FALSE(other.calls.empty());
    EXPECT_EQ(other.calls.front(), "UpdateVelocity");
    EXPECT_EQ(other.calls.back(), "AfterCharacterUpdate");
    // The body moves at the replacement's speed within the same step, so its UpdateVelocity took
    // effect and was not just called.
    EXPECT_NEAR(m->TransientPosition().z - z0, 5 * kStep, 1e-4f);
}

TEST_F(MotorTest, RejectedCollidersAreNotObstacles) {
    CharacterMotor* m = Character({15, 0.5f, 0});
    controller.accept = [](Collider& c) { return c.gameObject().name() != "ThinWall"; };
    controller.velocity = {10, 0, 0};
    Steps(100);
    // The wall's far face is at x 20.1 and the body reaches 0.5 from its centre, so beyond 21 it
    // is clear of the wall.
    EXPECT_GT(m->TransientPosition().x, 21.f);
    // A rejected collider is not reported either; passing through it without a hit is the
    // contract.
    EXPECT_EQ(
        std::count(controller.calls.begin(), controller.calls.end(), "OnMovementHit ThinWall"), 0);
}

TEST_F(MotorTest, LayersOutsideTheMaskAreNotObstacles) {
    world.Find("ThinWall")->setLayer(5);
    CharacterMotor* m = Character({15, 0.5f, 0});
    controller.velocity = {10, 0, 0};
    // Layer n is bit n of the mask, so this keeps every layer but 5, the one ThinWall was just put
    // on.
    m->collidableLayers = ~(1 << 5);
    Steps(100);
    EXPECT_GT(m->TransientPosition().x, 21.f);
    // Back in the mask it blocks again.
    m->collidableLayers = LayerMask::kAllLayers;
    controller.velocity = {-10, 0, 0};
    Steps(100);
    // Coming back from the far side, the centre must stop at the face plus the body's 0.5, that is
    // 20.6, with 0.02 allowed for contact: 20.58.
    EXPECT_GT(m->TransientPosition().x, 20.1f + 0.5f - 0.02f);
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct BadValue {
    const char* name;
    glm::vec3 velocity;
};

// MotorTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class MotorRefuses : public MotorTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(MotorRefuses, NonFiniteVelocityKeepsTheBodyInPlace) {
    CharacterMotor* m = Character({0, 0, 0});
    // Lets the body settle first, so that the exact comparisons below see only the refused step.
    Steps(2);
    const glm::vec3 before = m->TransientPosition();
    controller.velocity = GetParam().velocity;
    Steps(1);
    // The step's movement is dropped whole, not clamped: transient position and transform stay
    // equal to the bit, and the reported velocity is zero.
    EXPECT_EQ(m->TransientPosition(), before);
    EXPECT_EQ(m->transform().position(), before);
    EXPECT_EQ(m->Velocity(), glm::vec3(0));
    EXPECT_TRUE(world.log().contains("refused a non-finite velocity"));
    // A sane velocity afterwards moves it again.
    controller.velocity = {1, 0, 0};
    Steps(1);
    EXPECT_NEAR(m->TransientPosition().x, before.x + kStep, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Motor, MotorRefuses,
    ::testing::Values(BadValue{"NaN", {std::numeric_limits<float>::quiet_NaN(), 0, 0}},
                      BadValue{"Infinite", {0, 0, std::numeric_limits<float>::infinity()}},
                      BadValue{"NegativeInfinite",
                               {0, -std::numeric_limits<float>::infinity(), 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps without a controller must run without harm. Only x and z are compared, since y may still
// change as the body settles onto the floor.
TEST_F(MotorTest, NoControllerLeavesTheBodyWhereItIs) {
    CharacterMotor* m = Character({3, 0, 3});
    m->CharacterController = nullptr;
    Steps(10);
    EXPECT_NEAR(m->TransientPosition().x, 3, 1e-5f);
    EXPECT_NEAR(m->TransientPosition().z, 3, 1e-5f);
}

}  // namespace
}  // namespace eng::test
