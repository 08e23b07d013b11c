// A scenario script working the HUD: the stick and drags take the finger's
// path through the widgets, the buttons the same actions as a press.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls_fixture.h"
#include "core/script_controls.h"

namespace {

using A = ScriptControls::ButtonAction;

class ScriptControlsTest : public ControlsTest {
  protected:
    ScriptControls& controls() { return *world().Get<ScriptControls>(); }
};

TEST_F(ScriptControlsTest, StickIsAFingerOnTheMoveStick) {
    controls().Stick({0.6f, 0});
    Frame();
    EXPECT_TRUE(sticks->moveJoystick->pressed());
    EXPECT_NEAR(controllers->moveInputRawJoystick.x, 0.6f, 1e-3f);
    controls().Stick({0, -0.05f});  // inside the dead zone
    Frame();
    EXPECT_EQ(controllers->moveInputRawJoystick, glm::vec2(0));
    controls().Stick({-1, 0});
    Frame();
    EXPECT_NEAR(controllers->moveInputRawJoystick.x, -1, 1e-3f);
    controls().Stick({0, 0});
    Frame();
    EXPECT_FALSE(sticks->moveJoystick->pressed());
    EXPECT_EQ(controllers->moveInputRawJoystick, glm::vec2(0));
    // Not the axes: those stay free for the keyboard.
    EXPECT_EQ(input->GetAxis("Horizontal"), 0);
}

// A stick that was switched off while held is grabbed again by the next push.
TEST_F(ScriptControlsTest, StickRegrabsAfterTheControlsComeBack) {
    controls().Stick({1, 0});
    Frame();
    sticks->SetControlsEnabled(false);
    Frame();
    sticks->SetControlsEnabled(true);
    controls().Stick({0, 1});
    Frame();
    EXPECT_NEAR(controllers->moveInputRawJoystick.y, 1, 1e-3f);
}

TEST_F(ScriptControlsTest, ButtonsTakeTheOnScreenPaths) {
    int jumps = 0;
    buttons->bJump->onClick.AddListener([&] { ++jumps; });
    RecordFireWishes();
    auto& wishes = fireWishes.wishes;

    EXPECT_TRUE(controls().Button("jump", A::Click));
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(controls().Button("jump", A::Down));
    EXPECT_EQ(jumps, 1);  // a press clicks on release
    EXPECT_TRUE(controls().Button("jump", A::Up));
    EXPECT_EQ(jumps, 2);

    // A clicked fire button holds through one frame's update.
    bool wishedDuringUpdate = false;
    controls().Button("attack", A::Click);
    wishedDuringUpdate = buttons->bBaseAttack->held();
    Frame();
    EXPECT_TRUE(wishedDuringUpdate);
    EXPECT_EQ(wishes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
    wishes.clear();
    controls().Button("skill2", A::Down);
    Frames(5);
    controls().Button("skill2", A::Up);
    EXPECT_EQ(wishes, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));

    EXPECT_FALSE(controls().Button("dance", A::Click));
}

// Like a finger, a script cannot press a hidden button.
TEST_F(ScriptControlsTest, HiddenButtonsIgnoreScripts) {
    int crouches = 0;
    buttons->bCrouch->onClick.AddListener([&] { ++crouches; });
    ASSERT_FALSE(buttons->bCrouch->gameObject().activeSelf());
    EXPECT_TRUE(controls().Button("crouch", A::Click));
    EXPECT_EQ(crouches, 0);
    players->OnChangeState.Invoke(EPlayerState::Fly);
    controls().Button("crouch", A::Click);
    EXPECT_EQ(crouches, 1);
}

TEST_F(ScriptControlsTest, DragsAreAFingerOnTheSwipeArea) {
    SwipeInput& swipe = *sticks->swipeInput;
    int presses = 0, releases = 0;
    swipe.onPress.AddListener([&] { ++presses; });
    swipe.onRelease.AddListener([&] { ++releases; });

    // Reference pixels: half of them on this half-size screen.
    controls().Drag({100, -40});
    controls().Drag({20, 0});  // the same frame: added up
    Frame();
    EXPECT_TRUE(swipe.fingerHeld());
    EXPECT_EQ(swipe.dragScreen(), glm::vec2(60, -20));
    controls().Drag({0, 10});  // the next frame: the same finger
    Frame();
    EXPECT_EQ(swipe.dragScreen(), glm::vec2(0, 5));
    EXPECT_EQ(presses, 1);
    Frame();  // no drag: the finger lifts
    Frame();
    EXPECT_FALSE(swipe.held());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(swipe.dragScreen(), glm::vec2(0));
}

}  // namespace
