// Moving through the test level: ledges, slopes, steps, walls, fast moves
// and overlaps.
#include "motor_fixture.h"

namespace eng::test {
namespace {

TEST_F(MotorTest, WalkingOffALedgeUngroundsFallsAndLands) {
    CharacterMotor* m = Character({-18, 2.01f, 0});
    controller.gravity = 37.5f;
    Steps(2);
    ASSERT_TRUE(m->IsStableOnGround());
    EXPECT_NEAR(m->TransientPosition().y, 2.01f, 0.02f);
    controller.velocity = {5, 0, 0};
    const int left = StepsUntil([&] { return !m->IsStableOnGround(); }, 100);
    ASSERT_GT(left, 0);
    // Rolled over the edge (x = -16) until the contact got steeper than the
    // stable slope, then off.
    EXPECT_GT(m->TransientPosition().x,
              -16 + 0.5f * std::sin(glm::radians(m->maxStableSlopeAngle)));
    EXPECT_LT(m->TransientPosition().x, -16 + 0.5f + 0.1f);
    const int landed = StepsUntil([&] { return m->IsStableOnGround(); }, 200);
    ASSERT_GT(landed, 0);
    EXPECT_NEAR(m->TransientPosition().y, 0.01f, 0.02f);
    // About sqrt(2 * 2 / 37.5) s of fall.
    EXPECT_NEAR(landed * kStep, 0.33f, 0.1f);
}

TEST_F(MotorTest, FallingStraightDownStopsOnTheFloor) {
    CharacterMotor* m = Character({0, 5, 0});
    controller.gravity = 37.5f;
    ASSERT_GT(StepsUntil([&] { return m->IsStableOnGround(); }, 200), 0);
    Steps(10);
    EXPECT_NEAR(m->TransientPosition().y, 0.01f, 0.015f);
    EXPECT_TRUE(m->IsStableOnGround());
}

struct SlopeCase {
    const char* name;
    float x;  // lane in front of the ramp
    bool climbs;
};

class MotorSlopes : public MotorTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MotorSlopes, StableRampIsClimbedSteepRampBlocks) {
    const SlopeCase& c = GetParam();
    CharacterMotor* m = Character({c.x, 0.01f, -1});
    controller.gravity = 37.5f;
    controller.velocity = {0, 0, 5};
    Steps(100);
    if (c.climbs) {
        // Half a second to the ramp, then 1.5 s up it at 5 units per second.
        EXPECT_NEAR(m->TransientPosition().y, 3.75f, 0.3f);
        EXPECT_TRUE(m->IsStableOnGround());
        EXPECT_NEAR(m->groundingStatus().groundNormal.y, std::cos(glm::radians(30.f)), 0.02f);
    } else {
        EXPECT_LT(m->TransientPosition().y, 0.2f);
        EXPECT_LT(m->TransientPosition().z, 2.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Motor, MotorSlopes,
                         ::testing::Values(SlopeCase{"Stable30", -10, true},
                                           SlopeCase{"Steep70", -5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    glm::vec3 start;
    glm::vec3 velocity;
    int steps;
    float height;  // of the top when climbed
    bool climbs;
};

class MotorSteps : public MotorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MotorSteps, LowStepIsClimbedHighStepBlocks) {
    const StepCase& c = GetParam();
    CharacterMotor* m = Character(c.start);
    controller.gravity = 37.5f;
    controller.velocity = c.velocity;
    Steps(c.steps);
    if (c.climbs) {
        EXPECT_NEAR(m->TransientPosition().y, c.height + 0.01f, 0.03f);
        EXPECT_GT(m->TransientPosition().x, 8.5f);
        EXPECT_TRUE(m->IsStableOnGround());
    } else {
        EXPECT_NEAR(m->TransientPosition().y, 0.01f, 0.03f);
        EXPECT_LT(m->TransientPosition().x, 7.55f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Motor, MotorSteps,
    ::testing::Values(StepCase{"LowStepAtWalk", {5, 0.01f, 0}, {5, 0, 0}, 50, 0.3f, true},
                      StepCase{"LowStepSlowly", {7, 0.01f, 0}, {1, 0, 0}, 100, 0.3f, true},
                      StepCase{"HighStep", {5, 0.01f, 8}, {5, 0, 0}, 50, 0.8f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotorTest, FastMoveDoesNotTunnelThroughAThinWall) {
    // 30 units per second is 0.6 per step, three times the wall's thickness.
    CharacterMotor* m = Character({15, 0.5f, 0});
    controller.velocity = {30, 0, 0};
    Steps(30);
    EXPECT_NEAR(m->TransientPosition().x, 19.9f - 0.5f - m->skinWidth, 0.01f);
    EXPECT_GT(
        std::count(controller.calls.begin(), controller.calls.end(), "OnMovementHit ThinWall"), 0);
}

TEST_F(MotorTest, AirborneMoveSlidesAlongAWall) {
    CharacterMotor* m = Character({0, 1, 12});
    controller.velocity = {5, 0, 5};
    Steps(50);
    // Stopped at the wall's face (z = 14.5), the sideways part kept going.
    EXPECT_NEAR(m->TransientPosition().z, 14.5f - 0.5f - m->skinWidth, 0.01f);
    EXPECT_GT(m->TransientPosition().x, 4.f);
    EXPECT_NEAR(m->Velocity().z, 0, 1e-3f);
    EXPECT_NEAR(m->Velocity().x, 5, 1e-3f);
}

TEST_F(MotorTest, OverlappingCapsuleIsPushedOut) {
    // Feet 0.3 into the step's top.
    CharacterMotor* m = Character({10, 0, 0});
    Steps(1);
    EXPECT_GE(m->TransientPosition().y, 0.3f - 1e-3f);
    EXPECT_TRUE(m->IsStableOnGround());
}

}  // namespace
}  // namespace eng::test
