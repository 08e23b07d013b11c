// Walking through the motor on the test level: the vertical speed off a
// ledge, the ground jump and its landing, the double jump with and without
// the armor, the stick relative to the camera, and the facing.
#include <cmath>
#include <limits>

#include "player_fixture.h"

namespace {

TEST_F(PlayerTest, FirstFrameSetsDefaultOnBothMachines) {
    Spawn({0, 0.01f, 0});
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    // The motor points at a state object that is a member of the controller manager, so the
    // manager has to outlive the motor's use of it.
    EXPECT_EQ(motor->CharacterController, &controllers->state_Default);
    EXPECT_FLOAT_EQ(rig->playerCameraScript->baseDistance(), 4);
    EXPECT_TRUE(world().log().contains("[StatePlayerManager] NONE -> Default"));
    EXPECT_TRUE(world().log().contains("[StateControllerManager] NONE -> Default"));
}

TEST_F(PlayerTest, WalkingOffALedgeFallsWithGravityAndDragThenLands) {
    // Starts on the ledge, about 2 above the floor on which the fall ends.
    Spawn({-17, 2.01f, 0});
    Frames(3);
    ASSERT_TRUE(motor->IsStableOnGround());
    input().SetAxis("Horizontal", 1);  // the camera looks along +Z: right is +X
    // The loop after this stops at the first step without stable ground. Gravity has then acted
    // exactly once, which is what the first expected value assumes.
    Frame();
    while (motor->IsStableOnGround()) Frame();
    input().SetAxis("Horizontal", 0);
    // Each step: minus gravity times the step, then 1 % drag.
    const float g = controllers->state_Default.gravity * kStep;
    // With gravity 37.5 and a step of 0.02 s, g is 0.75 and the first value is -0.7425.
    float expected = (0 - g) * 0.99f;
    EXPECT_NEAR(controllers->state_Default._yVelocity, expected, 1e-4f);
    for (int i = 0; i < 4; ++i) {
        Frame();
        // Landing sets the vertical speed back to zero, so the falling formula no longer applies
        // after it.
        if (motor->IsStableOnGround()) break;
        // The drag also acts on the speed already gathered: the second value is (-0.7425 - 0.75) *
        // 0.99, about -1.478.
        expected = (expected - g) * 0.99f;
        EXPECT_NEAR(controllers->state_Default._yVelocity, expected, 1e-4f) << i;
    }
    // A fall of 2 takes roughly a third of a second, so 60 steps, or 1.2 s, leave ample time to
    // land and settle.
    Frames(60);
    EXPECT_TRUE(motor->IsStableOnGround());
    EXPECT_NEAR(Position().y, 0.01f, 0.02f);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_FLOAT_EQ(controllers->state_Default._yVelocity, 0);
}

TEST_F(PlayerTest, GroundJumpCountsOneAndLandsBackToZero) {
    Spawn({0, 0.01f, 0});
    Frames(2);
    int simple = 0;
    std::vector<int> counts;
    // This event is reached through the class and not through one player, so the listener, which
    // refers to a local variable, has to be removed at the end of the test. The jump count event
    // below belongs to this player's own state.
    auto id = StateController_Default::OnSimpleJump().AddListener([&] { ++simple; });
    controllers->state_Default.OnNbJumpChange.AddListener([&](int n) { counts.push_back(n); });
    actions->OnJumpPressed();
    // The count, the event, the trigger and the sound all follow from the press itself, before
    // another frame runs.
    EXPECT_EQ(controllers->state_Default.NbJumps(), 1);
    EXPECT_EQ(simple, 1);
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    ASSERT_NE(Sound("Jump"), nullptr);
    EXPECT_GE(Sound("Jump")->pitch, 0.8f);
    EXPECT_LE(Sound("Jump")->pitch, 1.2f);
    Frame();
    // The first step integrates the push: (20 - gravity * step) less 1 % drag.
    EXPECT_NEAR(controllers->state_Default._yVelocity, (20 - 37.5f * kStep) * 0.99f, 1e-4f);
    // The first step leaves a speed of 19.0575, which over 0.02 s lifts the player about 0.38.
    EXPECT_GT(Position().y, 0.3f);
    // Starts at 1 because one frame of the jump has already run. The limit of 200 ends the loop
    // even if the player never lands.
    int steps = 1;
    while (!motor->IsStableOnGround() && steps < 200) {
        Frame();
        ++steps;
    }
    // About 2 * 20 / 37.5 s in the air, a little less with the drag.
    EXPECT_NEAR(steps * kStep, 1.0f, 0.1f);
    EXPECT_EQ(controllers->state_Default.NbJumps(), 0);
    // The change is reported once for the jump and once for the landing, not again for each frame
    // on the ground.
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
    EXPECT_TRUE(animator->GetBool("Grounded"));
    StateController_Default::OnSimpleJump().RemoveListener(id);
}

TEST_F(PlayerTest, DoubleJumpWithoutTheArmorCallsItAndKeepsFalling) {
    Spawn({0, 0.01f, 0});
    Frames(2);
    int doubles = 0;
    auto id = StateController_Default::OnDoubleJump().AddListener([&] { ++doubles; });
    actions->OnJumpPressed();
    Frames(10);
    playerChanges.clear();
    world().log().clearCaptured();
    // The speed just before the second press. It must be lower one frame later, which shows that
    // this press gave no push upwards.
    const float vy = controllers->state_Default._yVelocity;
    actions->OnJumpPressed();
    EXPECT_TRUE(animator->IsTriggerSet("ShouldDo360"));
    EXPECT_EQ(doubles, 1);
    // The same press that finds no armor puts it on, yet the player does not stay in the hover.
    EXPECT_TRUE(armor->IsWearingArmor());
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    // The nested change and the outer one both report Default.
    EXPECT_EQ(playerChanges,
              (std::vector<EPlayerState>{EPlayerState::Default, EPlayerState::Default}));
    // The second press is not added to the count while the player falls on.
    EXPECT_EQ(controllers->state_Default.NbJumps(), 1);
    const auto& lines = world().log().captured();
    std::vector<std::string> transitions;
    for (auto& l : lines)
        if (l.text.rfind("[StatePlayerManager]", 0) == 0) transitions.push_back(l.text);
    EXPECT_EQ(transitions,
              (std::vector<std::string>{"[StatePlayerManager] Default -> StationnaryFly",
                                        "[StatePlayerManager] StationnaryFly -> Default"}));
    Frame();
    EXPECT_LT(controllers->state_Default._yVelocity, vy);
    StateController_Default::OnDoubleJump().RemoveListener(id);
}

TEST_F(PlayerTest, DoubleJumpWithTheArmorStartsAHoverWithThePushUp) {
    Spawn({0, 0.01f, 0});
    armor->EquipArmor(true);
    Frames(2);
    // Walking forward gives the jump a horizontal speed, so the test can see it carried into the
    // hover.
    input().SetAxis("Vertical", 1);
    actions->OnJumpPressed();
    Frames(10);
    const glm::vec3 walking = controllers->state_Default.CurrentVelocity();
    actions->OnJumpPressed();
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::StationnaryFly);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::StationnaryFly);
    EXPECT_EQ(motor->CharacterController, &controllers->state_StationnaryFly);
    const glm::vec3 inertia = controllers->state_StationnaryFly.inertia;
    // The push of 20 is added to the current vertical speed and does not replace it. Ten steps
    // after the jump the rise has slowed from 20 to about 11, so the hover starts with about 31.
    EXPECT_NEAR(inertia.y, walking.y + 20, 1e-4f);
    EXPECT_NEAR(inertia.z, walking.z, 1e-4f);
    EXPECT_TRUE(animator->GetBool("IsStationnaryFlying"));
    EXPECT_TRUE(armor->AreBoostersActive());
    EXPECT_FLOAT_EQ(rig->playerCameraScript->baseDistance(), 6);
    ASSERT_NE(Sound("Thruster"), nullptr);
    EXPECT_TRUE(Sound("Thruster")->loop);
    EXPECT_FLOAT_EQ(Sound("Thruster")->volume, 0.5f);
    EXPECT_FLOAT_EQ(Sound("Thruster")->pitch, 0.75f);
}

// `axes` holds Horizontal, then Vertical. `cameraForward` need not have unit length. Only x and z
// of `expected` are compared; the test wants a vertical speed of zero in all cases.
struct StickCase {
    const char* name;
    glm::vec2 axes;
    glm::vec3 cameraForward;
    glm::vec3 expected;  // velocity
};

class PlayerStick : public PlayerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(PlayerStick, InputIsRelativeToTheCameraHeadingAndNotNormalised) {
    const StickCase& c = GetParam();
    Spawn({0, 0.01f, 0});
    AimCamera(c.cameraForward);
    input().SetAxis("Horizontal", c.axes.x);
    input().SetAxis("Vertical", c.axes.y);
    // The stick is read after a frame's step, so the walking speed shows only from the second
    // frame on.
    Frames(3);
    const glm::vec3 v = controllers->state_Default.CurrentVelocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
}

// Full stick is a speed of 10 on each axis separately, so the diagonal reaches about 14.1. The
// pitched camera still gives 10, where merely dropping the height from a unit view direction would
// give about 7.1. In the NaN case the valid axis is ignored as well.
INSTANTIATE_TEST_SUITE_P(
    Player, PlayerStick,
    ::testing::Values(StickCase{"HalfStickHalfSpeed", {0.5f, 0}, {0, 0, 1}, {5, 0, 0}},
                      StickCase{"DiagonalNotNormalised", {1, 1}, {0, 0, 1}, {10, 0, 10}},
                      StickCase{"CameraTurnedRight", {0, 1}, {1, 0, 0}, {10, 0, 0}},
                      StickCase{"CameraPitchedDownKeepsHeading", {0, 1}, {0, -1, 1}, {0, 0, 10}},
                      // A broken reading stops the walk instead of poisoning the motor.
                      StickCase{"NaNAxisIsIgnored", {std::nanf(""), 1}, {0, 0, 1}, {0, 0, 0}},
                      StickCase{"InfiniteAxisIsIgnored",
                                {0, std::numeric_limits<float>::infinity()},
                                {0, 0, 1},
                                {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, BodyTurnsTowardsTheWalkAtACappedRateAndKeepsItsFacing) {
    Spawn({0, 0.01f, 0});
    input().SetAxis("Horizontal", -1);  // walk along -X: a quarter turn from +Z
    // The input is read after this frame's step; the next step walks, the one after turns.
    Frames(3);
    // 720 degrees per second: 14.4 degrees per step.
    const float turned = eng::AngleBetween(glm::quat(1, 0, 0, 0), motor->TransientRotation());
    // Only one turning step has run, so the body has covered 14.4 of the 90 degrees.
    EXPECT_NEAR(turned, 14.4f, 0.5f);
    // A quarter turn takes 6.25 steps at this rate, so ten more frames complete it.
    Frames(10);
    const glm::quat facing = motor->TransientRotation();
    EXPECT_NEAR(glm::dot(facing * glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0)), 1, 1e-4f);
    input().SetAxis("Horizontal", 0);
    Frames(5);
    // With the stick released there is no direction to turn to, and the body stays as it was. The
    // absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(motor->TransientRotation(), facing)), 1, 1e-5f);
}

}  // namespace
