// The return flight to the base ship: the arc of JumpTo, and the whole
// flight from the call to the landing on the console's teleport point.
#include "motor/motor_math.h"
#include "player_entity_fixture.h"
#include "ui/bezier_curve.h"

namespace {

TEST_F(PlayerEntityTest, JumpToFollowsTheArcHeadFirstForTwoSeconds) {
    Build();
    motor->SetPosition({0, 4, 0});
    motor->setEnabled(false);
    const glm::vec3 start = player->transform().position();
    // A destination at the player's own height: the control point rises by
    // the sum of both heights, so the arc tops out 2 above them (not flat).
    const glm::vec3 destination{10, 4, 20};
    const glm::vec3 control{5, 8, 10};
    player->JumpTo(destination);
    EXPECT_NEAR(glm::distance(player->transform().position(), start), 0, 1e-5f);
    glm::vec3 last = start;
    float highest = start.y;
    // The routine's own clock, step by step as it adds the frame time.
    float t = kStep;
    for (int frame = 1; t < PlayerTPS::kJumpToDuration; ++frame, t += kStep) {
        Frame();
        const glm::vec3 expected = BezierCurve::QuadraticCurve(start, control, destination,
                                                               t / PlayerTPS::kJumpToDuration);
        const glm::vec3 at = player->transform().position();
        ASSERT_NEAR(glm::distance(at, expected), 0, 1e-3f) << frame;
        // The body's up points where it is going.
        EXPECT_GT(glm::dot(player->transform().up(), glm::normalize(at - last)), 0.999f) << frame;
        highest = std::max(highest, at.y);
        last = at;
    }
    EXPECT_NEAR(highest, 6, 0.01f);
    // Over after two seconds, near the destination; nothing snaps it there.
    Frames(5);
    EXPECT_NEAR(glm::distance(player->transform().position(), last), 0, 1e-6f);
    EXPECT_LT(glm::distance(last, destination), 0.5f);
}

TEST_F(PlayerEntityTest, ReturnFlightLandsOnTheConsolePointWalking) {
    Build();
    const glm::vec3 tp = console->posTP->transform().position();
    input().SetAxis("Horizontal", 1);
    Frames(40);
    input().SetAxis("Horizontal", 0);
    Frames(20);
    player->TeleportPlayerToBase();
    EXPECT_FALSE(motor->enabled());
    EXPECT_TRUE(player->IsReturning());
    // Turned at once towards the ship, about the vertical axis only.
    const glm::vec3 toShip =
        eng::Flatten(game->baseShip()->transform().position() - player->transform().position());
    EXPECT_GT(glm::dot(player->transform().forward(), glm::normalize(toShip)), 0.999f);
    EXPECT_NEAR(player->transform().up().y, 1, 1e-5f);

    // A second later it flies.
    const int waited =
        FramesUntil([&] { return players->CurrentStateEnum == EPlayerState::Fly; }, 80);
    EXPECT_NEAR(waited * kStep, 1, 0.05f);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Fly);
    EXPECT_TRUE(animator->GetBool("IsFlying"));
    EXPECT_FALSE(motor->enabled());
    const int flown =
        FramesUntil([&] { return players->CurrentStateEnum == EPlayerState::Default; }, 150);
    EXPECT_NEAR(flown * kStep, 2, 0.05f);
    // Placed on the point, walking, controls back.
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(player->IsReturning());
    EXPECT_NEAR(glm::distance(motor->TransientPosition(), tp), 0, 1e-3f);
    // The placed landing: upright, facing world forward, a hard landing for the animator.
    Frame();
    EXPECT_NEAR(glm::dot(motor->CharacterForward(), glm::vec3(0, 0, 1)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(motor->CharacterUp(), glm::vec3(0, 1, 0)), 1, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("PreviousVelY"), -12.1f);
    Frames(10);
    EXPECT_TRUE(motor->IsStableOnGround());
    EXPECT_NEAR(glm::distance(motor->TransientPosition(), tp), 0, 0.15f);
}

TEST_F(PlayerEntityTest, WithoutAConsoleTheReturnFlightDoesNotStart) {
    Build();
    world().DestroyImmediate(&console->gameObject());
    player->TeleportPlayerToBase();
    EXPECT_TRUE(world().log().contains("[PlayerTPS] No base ship console to fly back to"));
    EXPECT_TRUE(motor->enabled());
    EXPECT_FALSE(player->IsReturning());
    Frames(60);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
}

}  // namespace
