/*
 * Plays haptic pulses when the settings allow them and drops repeats that come too soon. The named
 * methods only choose a preset and hand delta and key to Pulse, where the settings check, the
 * channel's wait and the call to the platform happen. SmartImpact picks one of three named methods
 * by strength.
 */
#include "services/vibration_manager.h"

#include "services/ks_manager.h"

void VibrationManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->vibrationManager = eng::RefOf(this);
}

// A missing manager, configuration or data manager counts as allowed; a false flag in either place
// forbids.
bool VibrationManager::CanVibrate() const {
    KSManager* ks = KSMANAGER().get();
    if (ks && ks->ksConfig && !ks->ksConfig->Vibration) return false;
    return !(ks && ks->dataManager) || ks->dataManager->GetVibration();
}

void VibrationManager::Pulse(eng::HapticPreset preset, float delta, const std::string& key) {
    if (!CanVibrate()) return;
    const std::string channel = std::string(eng::HapticPresetName(preset)) + "-" + key;
    const float now = world().time().time;
    if (auto it = _vibrations.find(channel); it != _vibrations.end() && now < it->second) return;
    // A pulse at 5.00 with delta 0.03 blocks its channel until 5.03, even if the world has no
    // haptics. Another key has its own wait.
    _vibrations[channel] = now + delta;
    if (auto* haptics = world().Get<eng::Haptics>()) haptics->Play(preset);
}

void VibrationManager::SoftImpact(float d, const std::string& k) {
    Pulse(eng::HapticPreset::SoftImpact, d, k);
}
void VibrationManager::LightImpact(float d, const std::string& k) {
    Pulse(eng::HapticPreset::LightImpact, d, k);
}
void VibrationManager::MediumImpact(float d, const std::string& k) {
    Pulse(eng::HapticPreset::MediumImpact, d, k);
}
void VibrationManager::HeavyImpact(float d, const std::string& k) {
    Pulse(eng::HapticPreset::HeavyImpact, d, k);
}
void VibrationManager::RigidImpact(float d, const std::string& k) {
    Pulse(eng::HapticPreset::RigidImpact, d, k);
}
void VibrationManager::Failure(float d, const std::string& k) {
    Pulse(eng::HapticPreset::Failure, d, k);
}
void VibrationManager::Selection(float d, const std::string& k) {
    Pulse(eng::HapticPreset::Selection, d, k);
}
void VibrationManager::Success(float d, const std::string& k) {
    Pulse(eng::HapticPreset::Success, d, k);
}
void VibrationManager::Warning(float d, const std::string& k) {
    Pulse(eng::HapticPreset::Warning, d, k);
}

// Both limits are exclusive: 0.7 is heavy, exactly 0.66f is medium, and exactly 0.33f is light.
void VibrationManager::SmartImpact(float impact, float delta, const std::string& key) {
    if (impact > 0.66f)
        HeavyImpact(delta, key);
    else if (impact > 0.33f)
        MediumImpact(delta, key);
    else
        LightImpact(delta, key);
}
