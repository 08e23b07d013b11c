// Placement without interpolation, forced ungrounding, and enabling.
#include "motor_fixture.h"

namespace eng::test {
namespace {

TEST_F(MotorTest, ForceUngroundSkipsTheProbeForItsTime) {
    CharacterMotor* m = Character({0, 0.01f, 0});
    Steps(2);
    ASSERT_TRUE(m->IsStableOnGround());
    m->ForceUnground(0.1f);
    int ungrounded = 0;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        // Counts the steps that report the prevention instead of assuming which ones they are.
        if (m->groundingStatus().snappingPrevented) {
            EXPECT_FALSE(m->IsStableOnGround());
            ++ungrounded;
        }
    }
    // 0.1 s at 0.02 s per step is 5 steps; the other 5 of the loop let the motor find the floor
    // again.
    EXPECT_EQ(ungrounded, 5);
    EXPECT_TRUE(m->IsStableOnGround());
}

TEST_F(MotorTest, PlacementSkipsInterpolation) {
    CharacterMotor* m = Character({0, 0.01f, 0});
    m->interpolate = true;
    controller.velocity = {3, 0, 0};
    // Frames shorter than a step: the transform shows a blend between steps.
    for (int i = 0; i < 7; ++i) world.Frame(kStep * 0.5f);
    // Seven half steps end between two steps, so the shown position must trail the motor's by more
    // than nothing and by at most one step, 3 * 0.02 = 0.06.
    const float shown = m->transform().position().x;
    EXPECT_LT(shown, m->TransientPosition().x);
    EXPECT_GT(shown, m->TransientPosition().x - 3 * kStep - 1e-4f);

    const glm::vec3 target(5, 0.01f, 5);
    const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    m->SetPositionAndRotation(target, turned);
    // Compared before any frame runs: the call itself has to move both the transform and the
    // motor's own position.
    EXPECT_EQ(m->transform().position(), target);
    EXPECT_EQ(m->TransientPosition(), target);
    // With no velocity, a distance from the target after the next frame could only come from
    // blending.
    controller.velocity = {0, 0, 0};
    world.Frame(kStep * 0.5f);
    // No blend from the old place.
    EXPECT_NEAR(glm::length(m->transform().position() - target), 0, 1e-3f);
    // The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(m->transform().rotation(), turned)), 1, 1e-5f);
}

TEST_F(MotorTest, DisabledMotorStopsAndPicksUpOutsideMoves) {
    CharacterMotor* m = Character({0, 0.01f, 0});
    controller.velocity = {2, 0, 0};
    m->setEnabled(false);
    controller.calls.clear();
    Steps(10);
    EXPECT_TRUE(controller.calls.empty());
    m->transform().setPosition({3, 2, 3});
    m->setEnabled(true);
    Steps(1);
    // One step from the place set by hand: 3 + 2 * 0.02 = 3.04. Going on from the old position
    // would give about 0.04.
    EXPECT_NEAR(m->TransientPosition().x, 3 + 2 * kStep, 1e-4f);
    EXPECT_NEAR(m->TransientPosition().z, 3, 1e-4f);
    // Moved by hand while enabled: the next step starts from there too.
    m->transform().setPosition({-3, 2, -3});
    Steps(1);
    EXPECT_NEAR(m->TransientPosition().x, -3 + 2 * kStep, 1e-4f);
}

}  // namespace
}  // namespace eng::test
