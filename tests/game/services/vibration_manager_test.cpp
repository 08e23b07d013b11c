// Haptic pulses: channels, the repeat rule and the two switches.
#include "services_world.h"

namespace {

using eng::HapticPreset;

// played() is the recorder's list in call order. Launch() sets up new outputs with each world, so
// a test reads the pulses since its last launch.
class VibrationManagerTest : public ServicesTest {
  protected:
    VibrationManager& vib() { return *ks().vibrationManager; }
    const std::vector<HapticPreset>& played() { return haptics().played(); }
};

// Of six calls four are recorded: at 0 s the first light pulse, the one under "b" and the medium
// one, then at 0.05 s the last light one. The calls at 0 s and 0.02 s that repeat the default
// light channel leave no trace.
TEST_F(VibrationManagerTest, ChannelsDropRepeatsInsideTheirDelta) {
    Launch();
    vib().LightImpact();
    vib().LightImpact();            // same channel, same instant: dropped
    vib().LightImpact(0.03f, "b");  // another key, another channel
    vib().MediumImpact();           // another pulse, another channel
    Frame(2);
    vib().LightImpact();  // 0.02 s later: still inside
    Frame(3);
    vib().LightImpact();  // 0.05 s later: plays
    EXPECT_EQ(played(),
              (std::vector<HapticPreset>{HapticPreset::LightImpact, HapticPreset::LightImpact,
                                         HapticPreset::MediumImpact, HapticPreset::LightImpact}));
}

// The comparison is by sequence, so the calls must stay in the order of kHapticPresets, and a
// preset added there needs its call here. All nine play in one instant because each pulse has its
// own channel.
TEST_F(VibrationManagerTest, EveryNamedPulsePlaysItsPreset) {
    Launch();
    VibrationManager& v = vib();
    v.SoftImpact();
    v.LightImpact();
    v.MediumImpact();
    v.HeavyImpact();
    v.RigidImpact();
    v.Failure();
    v.Selection();
    v.Success();
    v.Warning();
    EXPECT_EQ(played(), std::vector<HapticPreset>(std::begin(eng::kHapticPresets),
                                                  std::end(eng::kHapticPresets)));
}

// The pairs 0.67/0.66 and 0.34/0.33 pin the two limits between strengths from both sides.
TEST_F(VibrationManagerTest, SmartImpactPicksTheStrength) {
    struct Case {
        float impact;
        HapticPreset preset;
    };
    const Case cases[] = {{0.9f, HapticPreset::HeavyImpact},   {0.67f, HapticPreset::HeavyImpact},
                          {0.66f, HapticPreset::MediumImpact}, {0.34f, HapticPreset::MediumImpact},
                          {0.33f, HapticPreset::LightImpact},  {0.f, HapticPreset::LightImpact}};
    Launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impact);
        // The impact's text serves as the key, giving each case its own channel. Under one key,
        // 0.67 would be dropped as a repeat of 0.9, and back() would still show the heavy pulse of
        // 0.9, hiding the miss.
        vib().SmartImpact(c.impact, 0.03f, std::to_string(c.impact));
        ASSERT_FALSE(played().empty());
        EXPECT_EQ(played().back(), c.preset);
    }
}

TEST_F(VibrationManagerTest, SwitchedOffPulsesNeverPlay) {
    struct Case {
        bool config, stored;
    };
    // One switch off is enough, whichever it is: first the stored setting, then the configuration.
    for (Case c : {Case{true, false}, Case{false, true}}) {
        Launch({.config = [&](KSConfig& k) { k.Vibration = c.config; }});
        data().SetVibration(c.stored);
        vib().HeavyImpact();
        vib().Success();
        EXPECT_TRUE(played().empty());
    }
}

}  // namespace
