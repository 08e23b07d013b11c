// The HUD buttons: which are shown in each player state, and the finger, the
// keyboard and the gamepad all reaching the same button actions.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "controls_fixture.h"
#include "player/player_actions.h"

namespace {

using ButtonsTest = ControlsTest;

bool Shown(const eng::Ref<eng::Button>& b) {
    return b->gameObject().activeSelf();
}

TEST_F(ButtonsTest, ShownByPlayerState) {
    struct Row {
        EPlayerState state;
        std::optional<bool> crouch, jump;  // nullopt: left as it was
    };
    const Row rows[] = {
        {EPlayerState::Default, false, true},
        {EPlayerState::StationnaryFly, true, true},
        {EPlayerState::Fly, true, true},
        {EPlayerState::FlyTurbo, true, false},
        {EPlayerState::NONE, std::nullopt, std::nullopt},
        {EPlayerState::Gliding, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows)
        for (bool before : {false, true}) {
            buttons->bCrouch->gameObject().SetActive(before);
            buttons->bJump->gameObject().SetActive(before);
            // Through the player machine's change event, as the game raises it.
            players->OnChangeState.Invoke(r.state);
            SCOPED_TRACE(std::string(EnumName(r.state)) +
                         (before ? " from shown" : " from hidden"));
            EXPECT_EQ(Shown(buttons->bCrouch), r.crouch.value_or(before));
            EXPECT_EQ(Shown(buttons->bJump), r.jump.value_or(before));
        }
}

TEST_F(ButtonsTest, InteractTakesTheJumpButtonsPlace) {
    buttons->SetInterract(true);
    EXPECT_TRUE(Shown(buttons->bInterract));
    EXPECT_FALSE(Shown(buttons->bJump));
    buttons->SetInterract(false);
    EXPECT_FALSE(Shown(buttons->bInterract));
    EXPECT_TRUE(Shown(buttons->bJump));
}

// What a button did: clicks for the click buttons (and the player's
// interactions), fire wishes for the fire buttons.
struct Recorder {
    int clicks = 0;
    int interactions = 0;
    std::vector<std::pair<int, bool>> wishes;
};

TEST_F(ButtonsTest, FingerKeyboardAndGamepadReachTheSameAction) {
    struct Row {
        HudButton button;
        const char* key;
        std::vector<eng::PadButton> pads;
    };
    using P = eng::PadButton;
    const Row rows[] = {
        {HudButton::Attack, "E", {P::West, P::RightTrigger}},
        {HudButton::Skill1, "1", {P::RightShoulder}},
        {HudButton::Skill2, "2", {P::LeftShoulder}},
        {HudButton::Jump, "Space", {P::South}},
        {HudButton::Crouch, "Left Shift", {P::East}},
        {HudButton::Interact, "F", {P::North}},
        {HudButton::Lock, "Q", {P::LeftTrigger}},
    };
    Recorder rec;
    for (HudButton b : kHudButtons)
        if (!IsHoldButton(b)) buttons->ButtonOf(b)->onClick.AddListener([&rec] { ++rec.clicks; });
    player->OnInterract.AddListener([&rec] { ++rec.interactions; });
    RecordFireWishes();

    for (const Row& r : rows) {
        SCOPED_TRACE(HudButtonName(r.button));
        // Every button on screen: flying shows crouch; interact replaces jump.
        players->OnChangeState.Invoke(EPlayerState::Fly);
        buttons->SetInterract(r.button == HudButton::Interact);
        const int slot = SkillSlotOf(r.button);
        const Recorder want = slot >= 0 ? Recorder{0, 0, {{slot, true}, {slot, false}}}
                                        : Recorder{1, r.button == HudButton::Interact, {}};
        auto expectOnePress = [&](const char* source) {
            rec.wishes = std::exchange(fireWishes.wishes, {});
            EXPECT_EQ(rec.clicks, want.clicks) << source;
            EXPECT_EQ(rec.interactions, want.interactions) << source;
            EXPECT_EQ(rec.wishes, want.wishes) << source;
            rec = {};
        };

        Tap(buttons->ButtonOf(r.button)->gameObject());
        expectOnePress("finger");
        Key(r.key, true);
        Key(r.key, false);
        expectOnePress(r.key);
        for (P pad : r.pads) {
            Pad(pad, true);
            Pad(pad, false);
            expectOnePress("gamepad");
        }
    }
}

// Held from several sources, a fire button holds until the last lets go.
TEST_F(ButtonsTest, FireButtonHoldsUntilTheLastSourceLetsGo) {
    RecordFireWishes();
    const auto& wishes = fireWishes.wishes;
    const eng::Object& attack = buttons->bBaseAttack->gameObject();

    Key("E", true);
    Frames(30);  // holding E keeps the wish up, with no repeat
    Pad(eng::PadButton::RightTrigger, true);
    Pad(eng::PadButton::West, true);
    input->PointerDown(0, ScreenPoint(attack));
    Frame();
    Key("E", false);
    Pad(eng::PadButton::West, false);
    Pad(eng::PadButton::RightTrigger, false);
    EXPECT_EQ(wishes, (std::vector<std::pair<int, bool>>{{0, true}}));
    input->PointerUp(0, ScreenPoint(attack));
    Frame();
    EXPECT_EQ(wishes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

// Hiding a held fire button ends the wish instead of leaving it up.
TEST_F(ButtonsTest, HidingAHeldFireButtonReleasesIt) {
    RecordFireWishes();
    const auto& wishes = fireWishes.wishes;
    Key("1", true);
    buttons->bAttack1->gameObject().SetActive(false);
    EXPECT_EQ(wishes, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
    EXPECT_FALSE(buttons->bAttack1->held());
}

// Keys act on the buttons' clicks directly: a hidden button still acts.
TEST_F(ButtonsTest, KeysActOnHiddenButtons) {
    int crouches = 0;
    buttons->bCrouch->onClick.AddListener([&] { ++crouches; });
    ASSERT_FALSE(Shown(buttons->bCrouch));
    Key("Left Shift", true);
    EXPECT_EQ(crouches, 1);
}

// Jump and crouch go to the player machine, then to the controller machine.
TEST_F(ButtonsTest, JumpAndCrouchDriveThePlayerMachines) {
    players->SetState(EPlayerState::Fly);
    ASSERT_EQ(controllers->CurrentStateEnum, EControllerState::Fly);
    Key("Space", true);  // Fly -> FlyTurbo
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::FlyTurbo);
    EXPECT_FALSE(Shown(buttons->bJump));
    EXPECT_TRUE(Shown(buttons->bCrouch));
    Pad(eng::PadButton::East, true);  // FlyTurbo -> Fly
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    EXPECT_TRUE(Shown(buttons->bJump));
    // Fly -> hover, refused without the armor: back to walking, on both machines.
    Tap(buttons->bCrouch->gameObject());
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_FALSE(Shown(buttons->bCrouch));
}

// The player reads jump and crouch keys of its own; with the HUD up it leaves
// the HUD's keys to it, so one press moves the player machine one step.
TEST_F(ButtonsTest, APlayerKeyAlsoBoundByTheHudActsOnce) {
    player->gameObject().AddComponent<PlayerActions>();
    players->SetState(EPlayerState::Fly);
    Key("Space", true);  // Fly -> FlyTurbo
    Key("Space", false);
    Key("Left Shift", true);  // FlyTurbo -> Fly, and not on to the hover
    Key("Left Shift", false);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    // C is the player's alone: Fly -> hover, refused without the armor.
    Key("C", true);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
}

}  // namespace
