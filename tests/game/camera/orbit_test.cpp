// The orbit controller: swipes, the automatic yaw on foot, the pitch reset
// and clamp on signed angles, jumps, and the framing distance.
#include <gtest/gtest.h>

#include "camera_fixture.h"

namespace {

using OrbitTest = CameraTest;

// A finger on the swipe surface, away from the buttons.
constexpr glm::vec2 kFinger{-0.2f, 0.3f};

TEST_F(OrbitTest, ADragTurnsTheOrbit) {
    Build();
    int drags = 0;
    CameraSwipeArea::OnCameraDrag.AddListener([&] { ++drags; }, this);
    const glm::vec2 targetBefore = controller->targetAngle();

    input->PointerDown(5, SwipePoint(kFinger));
    Frame();
    EXPECT_TRUE(swipe->isInputHeld);
    EXPECT_EQ(controller->timeSinceSwipeAreaUntouched, 0);

    // A quarter of the screen's width to the right and a tenth of its height up.
    const glm::vec2 from = SwipePoint(kFinger);
    input->PointerMove(5, from + glm::vec2(624 * 0.25f, 1344 * 0.1f));
    Frame();
    EXPECT_GE(drags, 1);
    EXPECT_NEAR(swipe->input().x, 0.25f, 1e-4f);
    EXPECT_NEAR(swipe->input().y, 0.1f, 1e-4f);
    const glm::vec2 f = controller->inputFactor;
    EXPECT_NEAR(controller->targetAngle().x, targetBefore.x + 0.25f * f.x, 1e-3f);
    EXPECT_NEAR(controller->targetAngle().y, targetBefore.y + 0.1f * f.y, 1e-3f);
    // The view eases after the target.
    EXPECT_GT(controller->eulerAngles().y, 0);
    EXPECT_LT(controller->eulerAngles().y, controller->targetAngle().x);
    Frames(60);
    EXPECT_NEAR(controller->eulerAngles().y, controller->targetAngle().x, 1e-2f);
    EXPECT_NEAR(orbit->transform().eulerAngles().y, controller->targetAngle().x, 1e-2f);

    // The drag only counts in its own frame.
    EXPECT_EQ(swipe->input(), glm::vec2(0));

    input->PointerUp(5, from + glm::vec2(624 * 0.25f, 1344 * 0.1f));
    Frame();
    EXPECT_FALSE(swipe->isInputHeld);
    EXPECT_NEAR(swipe->timeSinceLastInput, world().time().time, kDt + 1e-4f);
    CameraSwipeArea::OnCameraDrag.RemoveListener(this);
}

// Target pitches as the engine hands them over (0..360) and where the orbit
// keeps them: signed, then clamped to -85..85.
TEST_F(OrbitTest, PitchIsClampedAsASignedAngle) {
    Build({.hud = false});
    struct Row {
        float engine, kept;
    };
    const Row rows[] = {{350, -10}, {10, 10}, {100, 85}, {260, -85}, {275, -85}, {84, 84}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.engine);
        controller->SetRotation({r.engine, 0, 0});
        controller->timeSinceSwipeAreaUntouched = 0;  // no pitch reset meanwhile
        Frames(60);
        EXPECT_NEAR(controller->targetAngle().y, r.kept, 1e-3f);
        EXPECT_NEAR(controller->eulerAngles().x, r.kept, 1e-2f);
    }
}

TEST_F(OrbitTest, ASwipePastTheLimitStopsAtIt) {
    Build();
    controller->inputFactor = {0, -400};
    input->PointerDown(5, SwipePoint(kFinger));
    Frame();
    input->PointerMove(5, SwipePoint(kFinger) + glm::vec2(0, 1344 * 0.3f));  // 120 degrees up
    Frame();
    EXPECT_FLOAT_EQ(controller->targetAngle().y, -85);
    input->PointerMove(5, SwipePoint(kFinger) + glm::vec2(0, -1344 * 0.3f));  // 240 down
    Frame();
    EXPECT_FLOAT_EQ(controller->targetAngle().y, 85);
}

// The stick pushed fully right from the start, the screen never touched.
class AutoYawTest : public CameraTest, public ::testing::WithParamInterface<EPlayerState> {};

TEST_P(AutoYawTest, StartsAfterFiveSecondsUntouchedAndOnlyOnFoot) {
    Build();
    const EPlayerState state = GetParam();
    if (state != EPlayerState::Default) players->SetState(state);
    ASSERT_EQ(players->CurrentStateEnum, state);
    input->SetAxis("Horizontal", 1);
    const float startYaw = controller->targetAngle().x;

    Seconds(4.9f);
    EXPECT_FLOAT_EQ(controller->targetAngle().x, startYaw);

    Seconds(2.1f);  // 7 s in all: 2 s past the threshold
    const float turned = controller->targetAngle().x - startYaw;
    if (state == EPlayerState::Default)
        EXPECT_NEAR(turned, 2 * controller->rotSpeed, controller->rotSpeed * 2 * kDt);
    else
        EXPECT_FLOAT_EQ(turned, 0);
}

INSTANTIATE_TEST_SUITE_P(States, AutoYawTest,
                         ::testing::Values(EPlayerState::Default, EPlayerState::Fly),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(OrbitTest, ATouchRestartsTheWaitForTheAutomaticYaw) {
    Build();
    input->SetAxis("Horizontal", 1);
    Seconds(4);
    input->PointerDown(5, SwipePoint(kFinger));
    Frame();
    input->PointerUp(5, SwipePoint(kFinger));
    const float yaw = controller->targetAngle().x;
    Seconds(4.5f);  // 8.5 s since the start, 4.5 since the touch
    EXPECT_FLOAT_EQ(controller->targetAngle().x, yaw);
    Seconds(1);
    EXPECT_GT(controller->targetAngle().x, yaw);
}

// The scene tilts the orbit ten degrees up: that is the pitch it comes back to.
TEST_F(OrbitTest, PitchReturnsToTheStartingOneOnceLeftAlone) {
    Build({.orbitPitch = -10});
    EXPECT_NEAR(controller->defaultOffsetY(), -10, 1e-3f);
    input->PointerDown(5, SwipePoint(kFinger));
    Frame();
    input->PointerMove(5, SwipePoint(kFinger) + glm::vec2(0, -1344 * 0.3f));
    Frame();
    input->PointerUp(5, SwipePoint(kFinger) + glm::vec2(0, -1344 * 0.3f));
    Frame();
    const float swiped = controller->targetAngle().y;
    ASSERT_GT(swiped, 10);
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(controller->targetAngle().y, swiped);
    Seconds(0.3f);
    EXPECT_NEAR(controller->targetAngle().y, -10, 1e-3f);
    Seconds(2);
    EXPECT_NEAR(controller->eulerAngles().x, -10, 1e-2f);
}

TEST_F(OrbitTest, CameraDistanceAppliesAtOnce) {
    Build({.hud = false});
    for (float d : {4.f, 6.f, 8.f}) {
        controller->SetCamDistance(d);
        Frame();
        EXPECT_FLOAT_EQ(follower->cameraDistance, d);
        const glm::vec3 followed = player->transform().position();
        EXPECT_NEAR(glm::distance(rig->transform().position(), followed), d, 1e-3f);
    }
}

// A distance asked for before the controller's first frame is not lost.
TEST_F(OrbitTest, DistanceSetBeforeTheFirstFrameHolds) {
    Build({.hud = false});
    eng::Object* o = world().Instantiate(orbit->gameObject());
    auto* late = o->GetComponent<PlayerCameraController>();
    late->SetCamDistance(4);
    Frame();
    EXPECT_FLOAT_EQ(late->baseDistance(), 4);
}

TEST_F(OrbitTest, SetForwardLooksAlongADirectionAtTheStartingPitch) {
    Build({.hud = false});
    controller->SetRotation({40, 10, 5});
    controller->SetForward({1, 0, 0});
    ExpectNear(controller->eulerAngles(), {15, 90, 0});
    EXPECT_NEAR(controller->targetAngle().x, 90, 1e-3f);
    EXPECT_NEAR(controller->targetAngle().y, 15, 1e-3f);

    // Along the engine camera's heading, whatever its pitch.
    rig->transform().setEulerAngles({30, 200, 0});
    controller->ApplyCameraRotation();
    EXPECT_NEAR(controller->targetAngle().x, 200, 1e-3f);
    EXPECT_NEAR(controller->targetAngle().y, 15, 1e-3f);
}

}  // namespace
