// The player's animator: the movement parameters follow the motor, and the
// body's clips play the jump, the landing with its effects, footsteps, the
// double jump's somersault, the hover, the flight and shots from either hand.
#include <algorithm>
#include <cmath>

#include "combat/projectile.h"
#include "player_entity_fixture.h"

namespace {

TEST_F(PlayerEntityTest, MoveParametersFollowTheMotorsVelocity) {
    struct Case {
        const char* name;
        glm::vec3 start;
        glm::vec2 axes;  // Horizontal, Vertical
        int frames;
        // `speedY` is the motor's forward speed as a share of the full 10, smoothed over time.
        // `magnitude` is the speed the walking state asks for, unsmoothed. That is why the wall
        // case expects 0 and 10.
        float speedY, magnitude;
    } cases[] = {
        {"standing", {0, 0.05f, 0}, {0, 0}, 50, 0, 0},
        // 4 per second: about 98 % after one second.
        {"full stick ahead", {-15, 0.05f, -20}, {0, 1}, 50, 1 - std::pow(1 - 4 * kStep, 50.f), 10},
        {"half stick", {-15, 0.05f, -20}, {0, 0.5f}, 150, 0.5f, 5},
        // The motor stops at the wall; the walking state still asks for the speed.
        {"against a wall", {0, 0.05f, 10.95f}, {0, 1}, 50, 0, 10},
    };
    // The cases share one player, so each has to undo what the last one left behind.
    Build();
    for (const Case& c : cases) {
        motor->SetPositionAndRotation(c.start, glm::quat(1, 0, 0, 0));
        // The smoothed value would otherwise carry over. From zero, 50 steps that each close 8 %
        // of the gap reach 1 - 0.92^50, about 0.985.
        animation->moveInputLerped = glm::vec2(0);
        input().SetAxis("Horizontal", c.axes.x);
        input().SetAxis("Vertical", c.axes.y);
        Frames(c.frames);
        EXPECT_NEAR(animator->GetFloat("SpeedY"), c.speedY, 0.02f) << c.name;
        EXPECT_NEAR(animator->GetFloat("SpeedX"), 0, 0.02f) << c.name;
        EXPECT_NEAR(animator->GetFloat("MagnitudeXZ"), c.magnitude, 0.01f) << c.name;
        EXPECT_NEAR(animator->GetFloat("VelocityY"), 0, 1e-4f) << c.name;
    }
}

TEST_F(PlayerEntityTest, VerticalSpeedAndThePreviousFramesSpeed) {
    Build();
    Settle();
    // Read before the jump, so the loop can compare each frame's PreviousVelY with the speed of
    // the frame before it, the first one included.
    float previous = controllers->state_Default.CurrentVelocity().y;
    actions->OnJumpPressed();
    for (int i = 0; i < 30; ++i) {
        Frame();
        const float now = controllers->state_Default.CurrentVelocity().y;
        EXPECT_FLOAT_EQ(animator->GetFloat("VelocityY"), now) << i;
        EXPECT_FLOAT_EQ(animator->GetFloat("PreviousVelY"), previous) << i;
        previous = now;
    }
    // Makes sure that the 30 frames covered the fall as well as the rise.
    EXPECT_LT(previous, 0);
}

TEST_F(PlayerEntityTest, JumpFallsAndLandsHardWithDustShakeAndSound) {
    Build();
    Settle();
    actions->OnJumpPressed();
    // A name is stored only when it differs from the last one, so the list is the path through the
    // states, however many frames each takes. The 120 frames cover the jump of about one second
    // and the landing.
    std::vector<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        Frame();
        const std::string& s = animator->currentStateName();
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    }
    // Idle while it fades into the jump.
    EXPECT_EQ(seen, (std::vector<std::string>{"Idle", "Jump", "Fall", "Land", "Idle"}));
    EXPECT_TRUE(Played("Landing"));
    const auto& pulses = haptics().played();
    // The whole list is searched, since the landing's pulse need not be the only one played.
    EXPECT_NE(std::find(pulses.begin(), pulses.end(), eng::HapticPreset::HeavyImpact),
              pulses.end());
    EXPECT_NE(game->gameObject().Find("LandImpact"), nullptr);
    // The body crouched on the landing and stood up again.
    auto* rig = Body().GetComponent<PlayerBodyRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_NEAR(rig->CurrentPose().hipOffset.y, 0, 0.02f);
}

TEST_F(PlayerEntityTest, WalkingSwingsTheLegsAndPlaysFootsteps) {
    Build();
    auto* rig = Body().GetComponent<PlayerBodyRig>();
    eng::Object* leftThigh = rig->Bone(BodyBone::TopLeftLeg);
    ASSERT_NE(leftThigh, nullptr);
    input().SetAxis("Vertical", 1);
    // Each starts at the opposite end of a unit vector's range, so the first sample replaces both.
    float lowest = 1, highest = -1;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // How far forward the thigh points.
        const float z = -(leftThigh->transform().rotation() * glm::vec3(0, 1, 0)).z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_EQ(animator->currentStateName(), "Move");
    // The z part of a unit vector is the sine of the swing, so 0.4 each way asks for about 24
    // degrees forwards and backwards.
    EXPECT_GT(highest, 0.4f);
    EXPECT_LT(lowest, -0.4f);
    int steps = 0;
    // Any of the numbered variants counts: the test asks that a footstep was heard, not which one.
    for (int n = 1; n <= PlayerAnimationEventsFunc::kFootstepVariants; ++n)
        steps += Played("Footstep_Concrete" + std::to_string(n));
    EXPECT_GT(steps, 0);
}

TEST_F(PlayerEntityTest, DoubleJumpSomersaultsIntoTheHoverAndFlightLeansAlong) {
    Build();
    armor->EquipArmor(true);
    Settle();
    actions->OnJumpPressed();
    Frames(10);
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::StationnaryFly);
    Frame();
    // The animator may still be fading, so the somersault is accepted as the current or the next
    // state.
    EXPECT_TRUE(Entering("Do360"));
    auto* rig = Body().GetComponent<PlayerBodyRig>();
    float turned = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        // Keeps the largest hip pitch in degrees, without its sign, so a turn either way counts.
        // One sample at the end could miss the peak.
        turned = std::max(turned, std::abs(rig->CurrentPose()[BodyBone::Hip].x));
    }
    EXPECT_GT(turned, 150);
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Hover");
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    Frames(20);
    EXPECT_EQ(animator->currentStateName(), "Fly");
    // Head first: the head is further along the flight than the feet.
    const glm::vec3 head = rig->Bone(BodyBone::Head)->transform().position();
    const glm::vec3 foot = rig->Bone(BodyBone::LeftFoot)->transform().position();
    // Measures how far the head lies ahead of the foot along the flight. For an upright body in
    // level flight this would be close to zero.
    EXPECT_GT(glm::dot(head - foot, glm::normalize(motor->Velocity())), 1.2f);
}

TEST_F(PlayerEntityTest, TwoShotsInARowStartFromTheRightHandThenTheLeft) {
    Build();
    // Past the cooldown of a skill equipped at the start.
    Frames(20);
    auto handPos = [&](ESide side) { return animation->GetHand(side)->transform().position(); };
    std::vector<glm::vec3> origins;
    std::vector<float> distances;
    for (ESide side : {ESide::Right, ESide::Left}) {
        EXPECT_EQ(animation->GetCurrentShootSide(), side);
        ASSERT_TRUE(skills->TryStartSkill(0, nullptr));
        EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
        // The number of projectiles is noted first, so the wait ends at the frame in which a new
        // one appears.
        const size_t before = world().FindObjectsOfType<Projectile>().size();
        ASSERT_LT(FramesUntil(
                      [&] { return world().FindObjectsOfType<Projectile>().size() > before; }, 30),
                  30);
        // Takes the last object found as the new shot. Its distance is measured at once, before it
        // has flown away from the hand.
        Projectile* shot = world().FindObjectsOfType<Projectile>().back();
        distances.push_back(glm::distance(shot->transform().position(), handPos(side)));
        EXPECT_EQ(animator->currentStateName(), "Shoot");
        // The next shot can only start when the first skill has ended and is ready again.
        FramesUntil([&] { return !skills->HasRunningSkill() && skills->CanStartSkill(0); }, 60);
        Frames(10);
    }
    EXPECT_LT(distances[0], 0.2f);
    EXPECT_LT(distances[1], 0.2f);
    // After two shots the side has come round to the right hand again.
    EXPECT_EQ(animation->GetCurrentShootSide(), ESide::Right);
}

}  // namespace
