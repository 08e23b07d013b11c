// SDL events, pushed into SDL's real queue, come out of PlatformInput as the
// frame's Input and the application's events.
#include "platform/platform_input.h"

#include <gtest/gtest.h>

#include <string>

#include "sdl_fixture.h"

namespace eng {
namespace {

class PlatformInputTest : public test::DummyVideoTest {
  protected:
    // Window and drawable start out the same size, so window units and pixels agree unless a test
    // sets another ratio. The first poll drains the events waiting from start-up, which would
    // otherwise mix with those a test pushes.
    void SetUp() override {
        DummyVideoTest::SetUp();
        pump_ = std::make_unique<PlatformInput>();
        pump_->SetSurfaceSize({400, 800}, {400, 800});
        Poll();  // devices present at start-up report themselves first
    }
    // The pump goes before the base fixture takes down what it was built on.
    void TearDown() override {
        pump_.reset();
        DummyVideoTest::TearDown();
    }
    // Polling does not end the frame. A test calls EndFrame itself before the next Poll when it
    // wants old edges and deltas gone.
    void Poll() { pump_->Poll(in_, ev_); }
    void EndFrame() { in_.EndFrame(); }

    std::unique_ptr<PlatformInput> pump_;
    Input in_;
    PlatformEvents ev_;
};

// The names are those SDL gives its keys, so letters are upper case although their key codes are
// lower case.
struct KeyNameCase {
    SDL_Keycode sym;
    const char* name;
};

class KeyNames : public PlatformInputTest, public ::testing::WithParamInterface<KeyNameCase> {};

// Press and release lie in separate frames, so each edge is seen alone.
TEST_P(KeyNames, PressAndReleaseUnderSdlName) {
    Push(Key(GetParam().sym, true));
    Poll();
    EXPECT_TRUE(in_.GetKeyDown(GetParam().name));
    EXPECT_TRUE(in_.GetKey(GetParam().name));
    EndFrame();
    Push(Key(GetParam().sym, false));
    Poll();
    EXPECT_TRUE(in_.GetKeyUp(GetParam().name));
    EXPECT_FALSE(in_.GetKey(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    PlatformInput, KeyNames,
    ::testing::Values(KeyNameCase{SDLK_SPACE, "Space"}, KeyNameCase{SDLK_LSHIFT, "Left Shift"},
                      KeyNameCase{SDLK_e, "E"}, KeyNameCase{SDLK_w, "W"},
                      KeyNameCase{SDLK_ESCAPE, "Escape"}, KeyNameCase{SDLK_RETURN, "Return"},
                      KeyNameCase{SDLK_BACKSPACE, "Backspace"}, KeyNameCase{SDLK_LEFT, "Left"},
                      KeyNameCase{SDLK_F11, "F11"}));

// A held key makes the system send repeated key-down events. Only the first may ask for the
// switch, or the window would flip back and forth while F11 is held.
TEST_F(PlatformInputTest, F11AsksForFullscreenOncePerPress) {
    Push(Key(SDLK_F11, true));
    Poll();
    EXPECT_TRUE(ev_.toggleFullscreen);
    Push(Key(SDLK_F11, true, /*repeat=*/true));
    Poll();
    EXPECT_FALSE(ev_.toggleFullscreen);
}

// Goes the whole way from SDL key codes through key names to the axes, so a name that differed
// between the pump and Input would show here.
TEST_F(PlatformInputTest, WasdKeysDriveTheAxes) {
    Push(Key(SDLK_d, true));
    Push(Key(SDLK_w, true));
    Poll();
    EXPECT_FLOAT_EQ(in_.GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(in_.GetAxis("Vertical"), 1);
}

// SDL counts y from the top, Input from the bottom. In a surface 800 high, y becomes 800 - 1 - y,
// so 20 turns into 779.
TEST_F(PlatformInputTest, LeftMouseIsPointerZeroWithOriginBottomLeft) {
    Push(MouseMotion(5, 5));  // hovering is not a touch
    Poll();
    EXPECT_TRUE(in_.pointers().empty());

    Push(MouseButton(true, 10, 20));
    Poll();
    const Pointer* p = in_.pointer(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->phase, PointerPhase::Began);
    EXPECT_EQ(p->position, glm::vec2(10, 779));
    EndFrame();

    // Moving down the window lowers y: 50 becomes 749, and 749 - 779 gives the -30.
    Push(MouseMotion(30, 50));
    Poll();
    EXPECT_EQ(p->phase, PointerPhase::Moved);
    EXPECT_EQ(p->delta, glm::vec2(20, -30));
    EndFrame();

    Push(MouseButton(false, 30, 50));
    Poll();
    EXPECT_EQ(p->phase, PointerPhase::Ended);
    EndFrame();
    EXPECT_TRUE(in_.pointers().empty());
}

// SDL can make a mouse event out of a touch and marks it with SDL_TOUCH_MOUSEID. Taking it as a
// mouse press would count one finger twice, once as a finger and once as pointer 0.
TEST_F(PlatformInputTest, OtherButtonsAndTouchMadeMouseEventsAreNoPointer) {
    Push(MouseButton(true, 10, 20, SDL_BUTTON_RIGHT));
    Push(MouseButton(true, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Poll();
    EXPECT_TRUE(in_.pointers().empty());
}

// Scaling comes before the flip: y 20 becomes 40 pixels, and 1600 - 1 - 40 is 1559. Flipping first
// and then doubling 779 would give 1558, one pixel off.
TEST_F(PlatformInputTest, HiDpiScalesToDrawablePixels) {
    pump_->SetSurfaceSize({400, 800}, {800, 1600});
    Push(MouseButton(true, 10, 20));
    Poll();
    ASSERT_NE(in_.pointer(0), nullptr);
    EXPECT_EQ(in_.pointer(0)->position, glm::vec2(20, 1559));
    EXPECT_EQ(in_.screenWidth, 800);
    EXPECT_EQ(in_.screenHeight, 1600);
}

// SDL's finger ids are arbitrary, so each finger gets a small slot counted from kFingerPointerBase
// in order of arrival. Positions come as fractions of the window: (0.25, 0.75) of 400 by 800 is
// (100, 600), and after the flip (100, 199).
TEST_F(PlatformInputTest, FingersTakeTheLowestFreeSlot) {
    Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    Push(Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f));
    Poll();
    ASSERT_NE(in_.pointer(kFingerPointerBase), nullptr);
    ASSERT_NE(in_.pointer(kFingerPointerBase + 1), nullptr);
    EXPECT_EQ(in_.pointer(kFingerPointerBase)->position, glm::vec2(100, 199));
    EXPECT_EQ(in_.pointer(kFingerPointerBase + 1)->position, glm::vec2(200, 399));
    EndFrame();

    // Finger 12 moves up from 400 to 200 pixels below the top, which is +200 once flipped.
    Push(Finger(SDL_FINGERMOTION, 12, 0.5f, 0.25f));
    Push(Finger(SDL_FINGERUP, 77, 0.25f, 0.75f));
    Poll();
    EXPECT_EQ(in_.pointer(kFingerPointerBase + 1)->delta, glm::vec2(0, 200));
    EXPECT_EQ(in_.pointer(kFingerPointerBase)->phase, PointerPhase::Ended);
    EndFrame();

    // The slot of finger 77 is free again after EndFrame, so the new finger takes it, while finger
    // 12 keeps its own. That makes two pointers.
    Push(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
    Poll();
    ASSERT_NE(in_.pointer(kFingerPointerBase), nullptr);
    EXPECT_EQ(in_.pointer(kFingerPointerBase)->phase, PointerPhase::Began);
    EXPECT_EQ(in_.pointers().size(), 2u);
}

// Several text events in one poll are joined in order. The empty poll at the end shows that
// EndFrame dropped the old text.
TEST_F(PlatformInputTest, TypedTextAccumulatesForTheFrame) {
    Push(Text("h\xC3\xA9"));
    Push(Text("llo"));
    Poll();
    EXPECT_EQ(in_.textInput, "h\xC3\xA9llo");
    EndFrame();
    Poll();
    EXPECT_EQ(in_.textInput, "");
}

// The window may never see the key-up or button-up once it has lost the focus, so the loss itself
// has to release them. It does so as a normal release, with an up edge and an Ended phase, so
// scripts can finish what they began.
TEST_F(PlatformInputTest, FocusLossReleasesWhatIsHeld) {
    Push(Key(SDLK_w, true));
    Push(MouseButton(true, 10, 20));
    Poll();
    EndFrame();

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Poll();
    EXPECT_TRUE(ev_.focusLost);
    EXPECT_FALSE(ev_.focused);
    EXPECT_TRUE(in_.GetKeyUp("W"));
    EXPECT_FALSE(in_.GetKey("W"));
    ASSERT_NE(in_.pointer(0), nullptr);
    EXPECT_EQ(in_.pointer(0)->phase, PointerPhase::Ended);

    // Gained and lost are events of a single poll, whereas focused is a state that changes only
    // with them.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Poll();
    EXPECT_TRUE(ev_.focusGained);
    EXPECT_TRUE(ev_.focused);
    EXPECT_FALSE(ev_.focusLost);  // reset by each poll
}

TEST_F(PlatformInputTest, QuitIsReported) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    Poll();
    EXPECT_TRUE(ev_.quit);
}

// The event carries just the window size. The ratio of 2 from SetSurfaceSize is applied to it, so
// 300 by 600 becomes 600 by 1200 pixels, and Input sees the new size in the same poll.
TEST_F(PlatformInputTest, ResizeKeepsThePixelRatio) {
    pump_->SetSurfaceSize({400, 800}, {800, 1600});
    Push(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 600));
    Poll();
    EXPECT_TRUE(ev_.resized);
    EXPECT_EQ(ev_.windowSize, glm::ivec2(300, 600));
    EXPECT_EQ(ev_.drawableSize, glm::ivec2(600, 1200));
    EXPECT_EQ(in_.screenWidth, 600);
    EXPECT_EQ(in_.screenHeight, 1200);
}

// The length is rescaled as (length - 0.15) / (1 - 0.15) and the direction is kept: 0.575 gives
// 0.425 / 0.85 = 0.5. Output thus grows from 0 at the edge of the zone instead of jumping to 0.15.
// For (1, 1) the length 1.414 is capped at 1.
TEST(RadialDeadZone, RescalesFromTheEdgeOfTheZone) {
    struct Case {
        glm::vec2 in, out;
    } cases[] = {
        {{0.1f, 0.1f}, {0, 0}},         // |v| = 0.141 < 0.15
        {{0.15f, 0}, {0, 0}},           // on the edge
        {{0.575f, 0}, {0.5f, 0}},       // half way between the edge and full
        {{0, -1}, {0, -1}},             // full stays full
        {{1, 1}, {0.70711f, 0.70711f}}  // corners cut to the unit circle
    };
    for (const Case& c : cases) {
        glm::vec2 got = ApplyRadialDeadZone(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-4f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(got.y, c.out.y, 1e-4f) << c.in.x << "," << c.in.y;
    }
}

class GamepadTest : public PlatformInputTest {
  protected:
    // The pad is attached after the base fixture's first poll, so a second one is needed before it
    // counts as connected.
    void SetUp() override {
        PlatformInputTest::SetUp();
        pad_ = std::make_unique<test::VirtualPad>();
        ASSERT_TRUE(pad_->ok()) << SDL_GetError();
        Poll();
        ASSERT_TRUE(in_.gamepadConnected);
    }
    // Takes the pad away while the pump still exists, the reverse of SetUp.
    void TearDown() override {
        pad_.reset();
        PlatformInputTest::TearDown();
    }
    std::unique_ptr<test::VirtualPad> pad_;
};

// All four stick axes are set by hand, so no resting value of the virtual pad enters the result.
// SDL's y grows downwards, so the minimum of -32768 has to come out as +1.
TEST_F(GamepadTest, SticksFlipYAndApplyTheDeadZone) {
    EXPECT_EQ(pump_->gamepadName(), "Virtual Pad");
    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    pad_->Axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed away: up
    Poll();
    EXPECT_NEAR(in_.leftStick.x, 1, 1e-4f);
    EXPECT_NEAR(in_.leftStick.y, 0, 1e-4f);
    EXPECT_NEAR(in_.rightStick.y, 1, 1e-4f);
    EXPECT_NEAR(in_.GetAxis("Horizontal"), 1, 1e-4f);

    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // ~0.09: inside the dead zone
    Poll();
    EXPECT_EQ(in_.leftStick, glm::vec2(0, 0));
}

struct PadButtonCase {
    SDL_GameControllerButton sdl;
    PadButton ours;
};

// Sits on the connected pad of GamepadTest, so each case starts with a fresh device.
class PadButtons : public GamepadTest, public ::testing::WithParamInterface<PadButtonCase> {};

// Both edges are checked, so a button mapped on press but not on release would fail.
TEST_P(PadButtons, MapToPadButton) {
    pad_->Button(GetParam().sdl, true);
    Poll();
    EXPECT_TRUE(in_.GetPadDown(GetParam().ours));
    EndFrame();
    pad_->Button(GetParam().sdl, false);
    Poll();
    EXPECT_TRUE(in_.GetPadUp(GetParam().ours));
}

// Our names tell where a button sits, SDL's which letter it has in the common layout: A is the
// lower one, so South.
INSTANTIATE_TEST_SUITE_P(
    PlatformInput, PadButtons,
    ::testing::Values(PadButtonCase{SDL_CONTROLLER_BUTTON_A, PadButton::South},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_B, PadButton::East},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_X, PadButton::West},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_Y, PadButton::North},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_BACK, PadButton::Back}));

// One axis feeds two readings: the analog value and a button with its own edges. The full range
// from -32768 to 32767 maps to 0 to 1, so the minimum counts as released, not as a negative pull.
TEST_F(GamepadTest, TriggersAreValuesAndButtons) {
    pad_->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Poll();
    EXPECT_FLOAT_EQ(in_.rightTrigger, 1);
    EXPECT_TRUE(in_.GetPadDown(PadButton::RightTrigger));
    EXPECT_FALSE(in_.GetPad(PadButton::LeftTrigger));
    EndFrame();
    pad_->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // virtual pads rest at the minimum
    Poll();
    EXPECT_FLOAT_EQ(in_.rightTrigger, 0);
    EXPECT_TRUE(in_.GetPadUp(PadButton::RightTrigger));
}

// The stick and button are never let go by the test, so the zeros afterwards can only come from
// the unplugging. Rumble then reports failure by its result, which callers can check.
TEST_F(GamepadTest, UnplugReleasesEverything) {
    pad_->Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad_->Button(SDL_CONTROLLER_BUTTON_A, true);
    Poll();
    EndFrame();
    ASSERT_TRUE(in_.GetPad(PadButton::South));

    pad_->Detach();
    Poll();
    EXPECT_FALSE(in_.gamepadConnected);
    EXPECT_FALSE(pump_->gamepadConnected());
    EXPECT_EQ(in_.leftStick, glm::vec2(0, 0));
    EXPECT_FALSE(in_.GetPad(PadButton::South));
    EXPECT_FALSE(pump_->Rumble(1, 1, 0.1f));
}

// Strengths from 0 to 1 are scaled to 16 bits and rounded: 0.5 * 65535 is 32767.5, which becomes
// 32768. Low and high differ here, so swapped motors would be noticed.
TEST_F(GamepadTest, RumbleReachesTheDevice) {
    ASSERT_TRUE(pump_->Rumble(0.5f, 1, 0.1f));
    ASSERT_EQ(pad_->rumbles.size(), 1u);
    EXPECT_EQ(pad_->rumbles[0].low, 32768);
    EXPECT_EQ(pad_->rumbles[0].high, 65535);
}

}  // namespace
}  // namespace eng
