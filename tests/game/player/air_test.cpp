// Hover and flight through the motor: the hover's drift and its decay, the
// flight's speed ramp to the turbo and back, sliding along a steep wall, and
// the landings on walkable ground.
#include "player_fixture.h"

namespace {

TEST_F(PlayerTest, HoverDriftHalvesAboutEverySevenTenthsOfASecond) {
    Spawn({30, 0.01f, 0});
    StartHover();
    auto& hover = controllers->state_StationnaryFly;
    Frame();
    const float v0 = glm::length(hover.CurrentVelocity());
    ASSERT_GT(v0, 15.f);
    Frames(35);
    // One step of the default one-second drag keeps 98 %.
    EXPECT_NEAR(glm::length(hover.CurrentVelocity()), v0 * std::pow(0.98f, 35.f), 1e-3f);
    EXPECT_NEAR(glm::length(hover.CurrentVelocity()) / v0, 0.5f, 0.02f);
    Frames(400);
    // Hangs in the air: no gravity.
    EXPECT_LT(glm::length(motor->Velocity()), 0.01f);
    EXPECT_GT(Position().y, 3.f);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::StationnaryFly);
}

TEST_F(PlayerTest, HoverStickPushesAlongTheCameraViewAndTheBonusAppliesAtOnce) {
    Spawn({30, 0.01f, 0});
    StartHover();
    Frames(800);  // the drift has died away
    auto& hover = controllers->state_StationnaryFly;
    EXPECT_FLOAT_EQ(hover._currentMoveSpeed, 10);
    AimCamera({0, 1, 1});  // pitched up 45 degrees: the drift climbs
    input().SetAxis("Vertical", 1);
    Frames(2);
    const glm::vec3 v = hover.CurrentVelocity();
    EXPECT_NEAR(v.y, v.z, 1e-4f);
    EXPECT_GT(v.z, 0);
    player->playerStats.flySpeedMultiplier.Add(0.5f);
    EXPECT_FLOAT_EQ(hover._currentMoveSpeed, 15);
    player->playerStats.flySpeedMultiplier.Remove(0.5f);
    EXPECT_FLOAT_EQ(hover._currentMoveSpeed, 10);
}

TEST_F(PlayerTest, HoverEndsOnStableGroundHandingItsVelocityToWalking) {
    Spawn({30, 0.01f, 0});
    StartHover();
    Frames(300);
    AimCamera({0, -1, 0.2f});  // the drift dives
    input().SetAxis("Vertical", 1);
    for (int i = 0; i < 1000 && players->CurrentStateEnum != EPlayerState::Default; ++i) Frame();
    EXPECT_TRUE(motor->IsStableOnGround());
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_FALSE(animator->GetBool("IsStationnaryFlying"));
    EXPECT_FALSE(armor->AreBoostersActive());
    EXPECT_FALSE(Playing("Thruster"));
}

TEST_F(PlayerTest, FlightHoldsTenRampsToThirtyInTurboAndBack) {
    Spawn({30, 0.01f, -20});
    StartHover();
    Frames(30);
    actions->OnJumpPressed();  // hover -> flight
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    auto& fly = controllers->state_Fly;
    EXPECT_FLOAT_EQ(fly._currentDesiredVelocity, 10);
    Frames(50);
    // At the target the speed alternates within one step's change of it.
    EXPECT_NEAR(fly._currentMoveSpeed, 10, 10 * kStep + 1e-4f);
    EXPECT_NEAR(glm::length(motor->Velocity()), fly._currentMoveSpeed, 1e-3f);

    actions->OnJumpPressed();  // turbo
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::FlyTurbo);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Fly);
    EXPECT_FLOAT_EQ(fly._currentDesiredVelocity, 30);
    const float start = fly._currentMoveSpeed;
    Frames(100);  // two seconds at 10 units per second squared
    EXPECT_NEAR(fly._currentMoveSpeed, std::min(30.f, start + 20), 10 * kStep + 1e-3f);
    Frames(20);
    EXPECT_NEAR(fly._currentMoveSpeed, 30, 10 * kStep + 1e-3f);

    actions->OnCrouchPressed();  // back to normal flight, same controller state
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    Frames(50);
    EXPECT_NEAR(fly._currentMoveSpeed, 20, 10 * kStep + 1e-3f);
    Frames(60);
    EXPECT_NEAR(fly._currentMoveSpeed, 10, 10 * kStep + 1e-3f);
}

TEST_F(PlayerTest, FlightFliesWhereTheCameraLooksHeadFirst) {
    Spawn({30, 0.01f, -20});
    StartHover();
    Frames(30);
    AimCamera(glm::normalize(glm::vec3(1, 0.5f, 1)));
    actions->OnJumpPressed();
    Frames(10);
    const glm::vec3 view = camera->transform().forward();
    EXPECT_NEAR(glm::dot(glm::normalize(motor->Velocity()), view), 1, 1e-4f);
    // The body's up along the view, its forward along the camera's down.
    EXPECT_NEAR(glm::dot(motor->CharacterUp(), view), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(motor->CharacterForward(), -camera->transform().up()), 1, 1e-4f);
}

TEST_F(PlayerTest, FlightSlidesAlongASteepWallAndKeepsFlying) {
    // Level with the wall's middle, heading into it at 45 degrees.
    Spawn({-6, 0.01f, 8});
    StartHover();
    Frames(400);
    motor->SetPosition({-6, 1.5f, 11});
    AimCamera(glm::normalize(glm::vec3(1, 0, 1)));
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    Frames(30);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    // The lying capsule's head rests on the wall's face (z = 14.5) ...
    const glm::vec3 head = Position() + motor->CharacterUp() * 1.5f;
    EXPECT_NEAR(head.z + 0.5f, 14.5f, 0.02f);
    // ... and the flight goes on along it.
    EXPECT_NEAR(motor->Velocity().z, 0, 1e-3f);
    EXPECT_NEAR(motor->Velocity().x, 10 * std::sqrt(0.5f), 0.3f);
}

TEST_F(PlayerTest, FlyingIntoAWalkableSlopeIsAPlacedLanding) {
    // A shallow dive along +Z, low over the floor: the head meets the small
    // 30-degree wedge in front, and the landing ray finds the floor beyond it.
    Spawn({-30, 0.01f, -8});
    StartHover();
    Frames(800);
    motor->SetPosition({-30, 1.8f, -8});
    AimCamera(glm::normalize(glm::vec3(0, -std::tan(glm::radians(8.f)), 1)));
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    for (int i = 0; i < 200 && players->CurrentStateEnum == EPlayerState::Fly; ++i) Frame();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    // Placed, in that same step, where the ray met the floor past the
    // wedge (which ends at z = 1.14), upright and facing along the flight.
    EXPECT_NEAR(Position().y, 0, 1e-2f);
    EXPECT_GT(Position().z, 1.2f);
    EXPECT_NEAR(glm::dot(motor->CharacterForward(), glm::vec3(0, 0, 1)), 1, 1e-3f);
    EXPECT_NEAR(glm::dot(motor->CharacterUp(), glm::vec3(0, 1, 0)), 1, 1e-3f);
    EXPECT_FALSE(controllers->state_Default.shouldLand);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    // The frame's update read the remembered -12.1 before the end of the frame replaced it.
    EXPECT_FLOAT_EQ(animator->GetFloat("PreviousVelY"), -12.1f);
    EXPECT_FALSE(animator->GetBool("IsFlying"));
    // And it stands there.
    Frames(5);
    EXPECT_TRUE(motor->IsStableOnGround());
    EXPECT_NEAR(Position().y, 0.01f, 0.02f);
}

TEST_F(PlayerTest, SteepDiveOntoTheFloorSwitchesToWalkingWithoutPlacement) {
    Spawn({30, 0.01f, -20});
    StartHover();
    Frames(400);
    AimCamera(glm::normalize(glm::vec3(0, -1, 1)));
    actions->OnJumpPressed();
    for (int i = 0; i < 300 && players->CurrentStateEnum != EPlayerState::Default; ++i) Frame();
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_NE(animator->GetFloat("PreviousVelY"), -12.1f);
    Frames(60);
    EXPECT_TRUE(motor->IsStableOnGround());
    // Not left lying along the dive: standing, facing the way it flew, on the floor.
    EXPECT_NEAR(glm::dot(motor->CharacterUp(), glm::vec3(0, 1, 0)), 1, 1e-3f);
    EXPECT_NEAR(glm::dot(motor->CharacterForward(), glm::vec3(0, 0, 1)), 1, 1e-3f);
    EXPECT_NEAR(Position().y, 0.01f, 0.02f);
}

TEST_F(PlayerTest, LandingDuringTurboLeavesItCleanly) {
    Spawn({30, 0.01f, -20});
    StartHover();
    Frames(30);
    AimCamera(glm::normalize(glm::vec3(0, -1, 1)));
    actions->OnJumpPressed();
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::FlyTurbo);
    EXPECT_TRUE(player->vfxSoundBarrier2On);
    for (int i = 0; i < 300 && players->CurrentStateEnum != EPlayerState::Default; ++i) Frame();
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_FALSE(armor->AreBoostersActive());
    EXPECT_FALSE(player->vfxSoundBarrier2On);
    EXPECT_FALSE(player->vfxSoundBarrierOn);
    EXPECT_FALSE(Playing("Thruster"));
}

}  // namespace
