// The HUD template as the game scene holds it: every handle resolved, the
// wake-time switches done, and a second HUD not taking over.
#include <gtest/gtest.h>

#include "camera/controls/hud_script_controls.h"
#include "controls_fixture.h"
#include "core/script_controls.h"
#include "ui/image.h"

namespace {

using HudTemplateTest = ControlsTest;

TEST_F(HudTemplateTest, WakesWithEveryHandleResolved) {
    ASSERT_TRUE(buttons && sticks);
    for (HudButton b : kHudButtons) EXPECT_NE(buttons->ButtonOf(b), nullptr) << HudButtonName(b);
    for (HudButton b : {HudButton::Attack, HudButton::Skill1, HudButton::Skill2})
        EXPECT_NE(buttons->HoldHandlerOf(b), nullptr) << HudButtonName(b);
    ASSERT_TRUE(sticks->moveJoystick && sticks->cameraSwipeArea && sticks->swipeInput);
    // Interact starts hidden; crouch is hidden while walking.
    EXPECT_FALSE(buttons->bInterract->gameObject().activeSelf());
    EXPECT_FALSE(buttons->bCrouch->gameObject().activeSelf());
    EXPECT_TRUE(buttons->bJump->gameObject().activeSelf());
    EXPECT_FALSE(sticks->fullscreenJoystick->gameObject().activeSelf());
    // The lock button's second child is its "locked" mark, off at start.
    ASSERT_GE(buttons->bLock->gameObject().children().size(), 2u);
    EXPECT_EQ(buttons->bLock->gameObject().children()[1]->name(), "Locked");
    // The player's controller reads the HUD's stick.
    EXPECT_EQ(controllers->moveJoystick.get(), sticks->moveJoystick.get());
    EXPECT_NE(world().Get<ScriptControls>(), nullptr);
    EXPECT_FALSE(world().log().contains("two instance"));
}

// Every fire button carries the icon and the radial fill the skill display drives.
TEST_F(HudTemplateTest, FireButtonsHaveAnIconAndARadialFill) {
    for (HudButton b : {HudButton::Attack, HudButton::Skill1, HudButton::Skill2}) {
        eng::Object& o = buttons->ButtonOf(b)->gameObject();
        eng::Object* icon = o.Find("Icon");
        eng::Object* fill = o.Find("IconFill");
        ASSERT_TRUE(icon && fill) << HudButtonName(b);
        auto* img = fill->GetComponent<eng::Image>();
        ASSERT_TRUE(img);
        EXPECT_EQ(img->fillMethod, eng::FillMethod::Radial360);
        EXPECT_EQ(img->sprite, icon->GetComponent<eng::Image>()->sprite);
    }
}

TEST_F(HudTemplateTest, SecondHudWarnsAndDoesNotTakeOver) {
    eng::Object* second = SpawnHud();
    ASSERT_TRUE(second);
    Frame();
    auto& log = world().log();
    EXPECT_EQ(log.count("Huh... it seems you have two instance of ButtonManagerTPS."), 1u);
    EXPECT_EQ(log.count("Huh... it seems you have two instance of JoystickManagerTPS."), 1u);
    EXPECT_EQ(ButtonManagerTPS::Instance(world()), buttons);
    EXPECT_EQ(JoystickManagerTPS::Instance(world()), sticks);
    // Its fullscreen stick is switched off all the same.
    EXPECT_FALSE(
        second->GetComponent<JoystickManagerTPS>()->fullscreenJoystick->gameObject().activeSelf());

    // A key acts once, through the first HUD.
    int first = 0, other = 0;
    buttons->bJump->onClick.AddListener([&] { ++first; });
    second->GetComponent<ButtonManagerTPS>()->bJump->onClick.AddListener([&] { ++other; });
    Key("Space", true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(HudTemplateTest, ScriptServiceFallsBackOnceTheHudIsGone) {
    world().DestroyImmediate(hud);
    auto* controls = world().Get<ScriptControls>();
    ASSERT_TRUE(controls);
    EXPECT_FALSE(controls->Button("jump", ScriptControls::ButtonAction::Click));
    controls->Stick({0.5f, -1});
    EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), -1);
}

}  // namespace
