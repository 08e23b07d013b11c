// The move stick as the player's controller reads it, and the camera's swipe
// input from a finger and from the gamepad's right stick.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "controls_fixture.h"

namespace {

using StickTest = ControlsTest;

void ExpectNear(glm::vec2 got, glm::vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Where the finger goes, as a fraction of the stick's half size, and what the
// controller reads: nothing inside the dead zone (0.1), clamped to 1 outside.
TEST_F(StickTest, DirectionReachesThePlayerAfterTheDeadZone) {
    ASSERT_FLOAT_EQ(sticks->moveJoystick->deadZone, 0.1f);
    struct Row {
        glm::vec2 finger, want;
    };
    const Row rows[] = {
        {{0.05f, 0.05f}, {0, 0}},     {{0.5f, 0}, {0.5f, 0}}, {{0, -0.8f}, {0, -0.8f}},
        {{0.3f, 0.4f}, {0.3f, 0.4f}}, {{2, 0}, {1, 0}},       {{-3, 3}, {-0.7071f, 0.7071f}},
    };
    const eng::Object& stick = sticks->moveJoystick->gameObject();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.finger.x << "," << r.finger.y);
        input->PointerDown(3, ScreenPoint(stick));
        input->PointerMove(3, ScreenPoint(stick, r.finger));
        Frame();
        ExpectNear(sticks->Direction(), r.want);
        ExpectNear(controllers->moveInputRawJoystick, r.want);
        input->PointerUp(3, ScreenPoint(stick, r.finger));
        Frame();
        ExpectNear(controllers->moveInputRawJoystick, {0, 0});
    }
}

// The keyboard's axes add to the stick (W/A/S/D and the arrows).
TEST_F(StickTest, KeyboardAxesAddToTheStick) {
    input->SetKey("D", true);
    input->SetKey("Up", true);
    Frame();
    ExpectNear(controllers->moveInputRawJoystick, {1, 1});
}

TEST_F(StickTest, SwitchingTheControlsOffReleasesThem) {
    const eng::Object& stick = sticks->moveJoystick->gameObject();
    input->PointerDown(3, ScreenPoint(stick));
    input->PointerMove(3, ScreenPoint(stick, {1, 0}));
    input->PointerDown(4, ScreenPoint(*hud, {0, 0.3f}));
    Frame();
    ExpectNear(controllers->moveInputRawJoystick, {1, 0});
    ASSERT_TRUE(sticks->swipeInput->held());

    sticks->SetControlsEnabled(false);
    ExpectNear(sticks->Direction(), {0, 0});  // at once
    EXPECT_EQ(sticks->moveJoystick->Direction(), glm::vec2(0));
    EXPECT_FALSE(sticks->swipeInput->held());
    Frame();
    ExpectNear(controllers->moveInputRawJoystick, {0, 0});

    // Back on, the fingers still down do not grab them again.
    sticks->SetControlsEnabled(true);
    input->PointerMove(3, ScreenPoint(stick, {0, 1}));
    Frame();
    ExpectNear(controllers->moveInputRawJoystick, {0, 0});
    EXPECT_FALSE(sticks->swipeInput->held());
}

using SwipeTest = ControlsTest;

TEST_F(SwipeTest, FingerDragIsThisFramesInput) {
    SwipeInput& swipe = *sticks->swipeInput;
    int presses = 0, releases = 0;
    swipe.onPress.AddListener([&] { ++presses; });
    swipe.onRelease.AddListener([&] { ++releases; });
    const glm::vec2 start = ScreenPoint(*hud, {0, 0.3f});
    input->PointerDown(2, start);
    Frame();
    EXPECT_TRUE(swipe.held());
    input->PointerMove(2, start + glm::vec2(62.4f, -13.44f));
    Frame();
    ExpectNear(swipe.dragScreen(), {62.4f, -13.44f});
    ExpectNear(swipe.dragFraction(), {0.1f, -0.01f});
    Frame();  // no movement: no drag
    ExpectNear(swipe.dragScreen(), {0, 0});
    input->PointerUp(2, start);
    Frame();
    EXPECT_FALSE(swipe.held());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

// A press on a button is not a camera swipe.
TEST_F(SwipeTest, ButtonsSitAboveTheSwipeArea) {
    input->PointerDown(2, ScreenPoint(buttons->bJump->gameObject()));
    Frame();
    EXPECT_FALSE(sticks->swipeInput->held());
}

TEST_F(SwipeTest, RightStickDragsLikeAFinger) {
    SwipeInput& swipe = *sticks->swipeInput;
    std::vector<glm::vec2> drags;
    swipe.onDrag.AddListener([&](glm::vec2 d) { drags.push_back(d); });
    input->gamepadConnected = true;

    input->rightStick = {0.15f, 0.1f};  // inside the dead zone (0.2)
    Frame();
    EXPECT_FALSE(swipe.held());
    EXPECT_TRUE(drags.empty());

    input->rightStick = {1, 0};
    Frame();
    EXPECT_TRUE(swipe.held());
    const glm::vec2 full = swipe.stickSpeed * glm::vec2(624, 1344) * kDt;
    ExpectNear(swipe.dragScreen(), {full.x, 0});
    input->rightStick = {0, -0.6f};  // half way out of the dead zone
    Frame();
    ExpectNear(swipe.dragScreen(), {0, -0.5f * full.y});
    ASSERT_EQ(drags.size(), 2u);
    ExpectNear(drags[0], {full.x, 0});

    input->rightStick = {0, 0};
    Frame();
    EXPECT_FALSE(swipe.held());
    ExpectNear(swipe.dragScreen(), {0, 0});
}

// One NaN from a driver must not leave the view NaN for good.
TEST_F(SwipeTest, NonFiniteRightStickIsIgnoredAndTheNextReadingCounts) {
    SwipeInput& swipe = *sticks->swipeInput;
    std::vector<glm::vec2> drags;
    swipe.onDrag.AddListener([&](glm::vec2 d) { drags.push_back(d); });
    input->gamepadConnected = true;
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    for (glm::vec2 bad : {glm::vec2(nan, 0), glm::vec2(0, nan), glm::vec2(inf, 0)}) {
        input->rightStick = bad;
        Frame();
        EXPECT_FALSE(swipe.held());
        ExpectNear(swipe.dragScreen(), {0, 0});
    }
    EXPECT_TRUE(drags.empty());
    input->rightStick = {1, 0};
    Frame();
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_GT(drags[0].x, 0);
}

}  // namespace
