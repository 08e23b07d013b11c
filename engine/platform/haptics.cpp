/*
 * Holds the rumble data for the haptic presets and maps presets to names, names to presets, and
 * presets to pulses. The pulses live in constant arrays, and callers get a view of them rather
 * than a copy.
 */
#include "platform/haptics.h"

namespace eng {
namespace {

// Impacts are single taps that grow in strength and length; Rigid is short
// and sharp (mostly the high motor); the notifications are patterns.
constexpr HapticPulse kSoft[] = {{0, 0.15f, 0.25f, 0.03f}};
constexpr HapticPulse kLight[] = {{0, 0.25f, 0.40f, 0.04f}};
constexpr HapticPulse kMedium[] = {{0, 0.50f, 0.60f, 0.06f}};
constexpr HapticPulse kHeavy[] = {{0, 0.90f, 0.80f, 0.09f}};
constexpr HapticPulse kRigid[] = {{0, 0.30f, 1.00f, 0.03f}};
// The low motor stays off, which leaves a faint tick from the high motor alone.
constexpr HapticPulse kSelection[] = {{0, 0.00f, 0.30f, 0.02f}};
// The first pulse ends at 0.05 s and the second starts at 0.12 s, so a 0.07 s gap separates the
// two taps.
constexpr HapticPulse kSuccess[] = {{0, 0.30f, 0.50f, 0.05f}, {0.12f, 0.60f, 0.90f, 0.07f}};
constexpr HapticPulse kWarning[] = {{0, 0.55f, 0.55f, 0.15f}};
// Two equally strong pulses with a 0.09 s gap; the second is longer and ends at 0.32 s.
constexpr HapticPulse kFailure[] = {{0, 0.85f, 0.70f, 0.09f}, {0.18f, 0.85f, 0.70f, 0.14f}};

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::SoftImpact:
            return "SoftImpact";
        case HapticPreset::LightImpact:
            return "LightImpact";
        case HapticPreset::MediumImpact:
            return "MediumImpact";
        case HapticPreset::HeavyImpact:
            return "HeavyImpact";
        case HapticPreset::RigidImpact:
            return "RigidImpact";
        case HapticPreset::Failure:
            return "Failure";
        case HapticPreset::Selection:
            return "Selection";
        case HapticPreset::Success:
            return "Success";
        case HapticPreset::Warning:
            return "Warning";
    }
    // A value outside the enum gets an empty name.
    return {};
}

// Searches kHapticPresets, so a preset left out of that array can't be found by name. Case
// matters.
std::optional<HapticPreset> HapticPresetFromName(std::string_view name) {
    for (HapticPreset p : kHapticPresets)
        if (HapticPresetName(p) == name) return p;
    return std::nullopt;
}

// The returned span stays valid for the whole run, because the arrays have static storage.
std::span<const HapticPulse> HapticPattern(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::SoftImpact:
            return kSoft;
        case HapticPreset::LightImpact:
            return kLight;
        case HapticPreset::MediumImpact:
            return kMedium;
        case HapticPreset::HeavyImpact:
            return kHeavy;
        case HapticPreset::RigidImpact:
            return kRigid;
        case HapticPreset::Failure:
            return kFailure;
        case HapticPreset::Selection:
            return kSelection;
        case HapticPreset::Success:
            return kSuccess;
        case HapticPreset::Warning:
            return kWarning;
    }
    return {};
}

}  // namespace eng
