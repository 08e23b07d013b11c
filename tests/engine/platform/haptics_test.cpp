// Haptic presets: names, their pulse patterns, and playing them on a pad.
#include "platform/haptics.h"

#include <gtest/gtest.h>

#include "platform/gamepad_haptics.h"
#include "platform/platform_input.h"
#include "sdl_fixture.h"

namespace eng {
namespace {

// Goes over the whole preset list, so a preset listed without a name, or two sharing one, fails
// here. The lookup is an exact match: a wrong case or an empty name gives nullopt, not a default
// preset.
TEST(HapticPresets, NamesRoundTrip) {
    for (HapticPreset p : kHapticPresets) {
        auto name = HapticPresetName(p);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(HapticPresetFromName(name), p) << name;
    }
    EXPECT_EQ(HapticPresetFromName("LightImpact"), HapticPreset::LightImpact);
    EXPECT_EQ(HapticPresetFromName("lightimpact"), std::nullopt);
    EXPECT_EQ(HapticPresetFromName(""), std::nullopt);
}

// Holds each pattern to what a player needs: a first pulse that starts at once, start times that
// never go back, a positive length, at least one motor running, and strengths up to 1, the top of
// the range that is scaled to 16 bits for the pad.
TEST(HapticPresets, PatternsArePlayable) {
    for (HapticPreset p : kHapticPresets) {
        auto pattern = HapticPattern(p);
        ASSERT_FALSE(pattern.empty()) << HapticPresetName(p);
        EXPECT_EQ(pattern.front().delay, 0) << HapticPresetName(p);
        // Starting from 0 makes the first comparison reject a negative delay as well.
        float last = 0;
        for (const HapticPulse& pulse : pattern) {
            EXPECT_GE(pulse.delay, last);
            EXPECT_GT(pulse.duration, 0);
            EXPECT_GT(pulse.lowMotor + pulse.highMotor, 0);
            EXPECT_LE(std::max(pulse.lowMotor, pulse.highMotor), 1);
            last = pulse.delay;
        }
    }
    // Impacts grow with their name.
    auto peak = [](HapticPreset p) { return HapticPattern(p).front().lowMotor; };
    EXPECT_LT(peak(HapticPreset::SoftImpact), peak(HapticPreset::LightImpact));
    EXPECT_LT(peak(HapticPreset::LightImpact), peak(HapticPreset::MediumImpact));
    EXPECT_LT(peak(HapticPreset::MediumImpact), peak(HapticPreset::HeavyImpact));
    EXPECT_EQ(HapticPattern(HapticPreset::Failure).size(), 2u);
}

// Plays through the base reference, as a caller that knows only Haptics would, and reads the
// record from the concrete object.
TEST(NullHaptics, RecordsInOrder) {
    NullHaptics h;
    Haptics& any = h;
    any.Play(HapticPreset::MediumImpact);
    any.Play(HapticPreset::Failure);
    EXPECT_EQ(h.played(),
              (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::Failure}));
    h.Clear();
    EXPECT_TRUE(h.played().empty());
}

class GamepadHapticsTest : public test::DummyVideoTest {
  protected:
    // The pump exists before the pad is attached, and the one poll after it lets the pump find the
    // pad. Without that poll there would be no connected pad to rumble.
    void SetUp() override {
        DummyVideoTest::SetUp();
        pump_ = std::make_unique<PlatformInput>();
        pad_ = std::make_unique<test::VirtualPad>();
        ASSERT_TRUE(pad_->ok()) << SDL_GetError();
        PlatformEvents ev;
        pump_->Poll(in_, ev);
        ASSERT_TRUE(pump_->gamepadConnected());
    }
    // Undoes SetUp in reverse: the pad goes first, then the pump, and the base fixture last.
    void TearDown() override {
        pad_.reset();
        pump_.reset();
        DummyVideoTest::TearDown();
    }
    Input in_;
    std::unique_ptr<PlatformInput> pump_;
    std::unique_ptr<test::VirtualPad> pad_;
};

// Only Tick moves time here, so the count of rumble calls is exact: start, stop, start, stop. A
// stop is itself a rumble call with both motors at 0, which is why the count grows at the end of a
// pulse too.
TEST_F(GamepadHapticsTest, PulsesStartAndStopOnTheGameClock) {
    GamepadHaptics h(*pump_);
    auto failure = HapticPattern(HapticPreset::Failure);
    h.Play(HapticPreset::Failure);
    ASSERT_EQ(pad_->rumbles.size(), 1u);  // the first pulse at once
    h.Tick(failure[0].duration * 0.5f);
    EXPECT_EQ(pad_->rumbles.size(), 1u);
    h.Tick(failure[0].duration * 0.5f);  // end of the first pulse
    ASSERT_EQ(pad_->rumbles.size(), 2u);
    EXPECT_EQ(pad_->rumbles[1].low, 0);
    EXPECT_EQ(pad_->rumbles[1].high, 0);
    // A delay counts from the start of the pattern, not from the end of the pulse before. One
    // duration has already been ticked, so just the rest of the gap is left to wait.
    h.Tick(failure[1].delay - failure[0].duration);  // the second pulse, same strength
    ASSERT_EQ(pad_->rumbles.size(), 3u);
    EXPECT_EQ(pad_->rumbles[2].low, Uint16(std::lround(failure[1].lowMotor * 65535)));
    h.Tick(failure[1].duration);
    EXPECT_EQ(pad_->rumbles.size(), 4u);
    EXPECT_FALSE(h.pending());
}

// Both first pulses start inside Play, with no tick between them, and the second call sends no
// separate stop for the first. The one long tick then runs past all that is pending, so a leftover
// Success pulse would show up as extra rumbles.
TEST_F(GamepadHapticsTest, NewPresetReplacesWhatIsLeft) {
    GamepadHaptics h(*pump_);
    h.Play(HapticPreset::Success);
    h.Play(HapticPreset::LightImpact);
    h.Tick(1);
    // Success's first pulse, Light's pulse, Light's stop: no more of Success.
    ASSERT_EQ(pad_->rumbles.size(), 3u);
    EXPECT_EQ(pad_->rumbles[2].low, 0);
    EXPECT_FALSE(h.pending());
}

}  // namespace
}  // namespace eng
