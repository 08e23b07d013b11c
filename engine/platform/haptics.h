// Haptic feedback by named preset. The game asks for a preset by name; the
// desktop rumbles a gamepad, the headless runner and tests record the calls.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

enum class HapticPreset {
    SoftImpact,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    Failure,
    Selection,
    Success,
    Warning,
};

inline constexpr HapticPreset kHapticPresets[] = {
    HapticPreset::SoftImpact,  HapticPreset::LightImpact, HapticPreset::MediumImpact,
    HapticPreset::HeavyImpact, HapticPreset::RigidImpact, HapticPreset::Failure,
    HapticPreset::Selection,   HapticPreset::Success,     HapticPreset::Warning,
};

// "LightImpact" and so on: the enumerator's own name.
std::string_view HapticPresetName(HapticPreset preset);
std::optional<HapticPreset> HapticPresetFromName(std::string_view name);

// One rumble of a preset: both motors' strengths (0..1), when it starts after
// the preset was played and how long it lasts, in seconds.
struct HapticPulse {
    float delay;
    float lowMotor;   // the heavy, low-frequency motor
    float highMotor;  // the light, high-frequency motor
    float duration;
};

// The pulses of a preset, in start order; the first starts at once.
std::span<const HapticPulse> HapticPattern(HapticPreset preset);

class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPreset preset) = 0;
};

// No device: remembers what was played, for tests and the headless runner.
class NullHaptics : public Haptics {
  public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }
    const std::vector<HapticPreset>& played() const { return played_; }
    void Clear() { played_.clear(); }

  private:
    std::vector<HapticPreset> played_;
};

}  // namespace eng
