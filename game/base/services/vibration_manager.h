// VibrationManager: named haptic pulses through the platform's haptics, each
// on a channel (pulse name + "-" + key) that drops repeats inside its delta.
#pragma once

#include <map>
#include <string>

#include "core/execution_order.h"
#include "platform/haptics.h"
#include "services/base_manager.h"

class VibrationManager : public BaseManager {
    ENG_TYPE(VibrationManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;

    void SoftImpact(float delta = 0.03f, const std::string& key = "");
    void LightImpact(float delta = 0.03f, const std::string& key = "");
    void MediumImpact(float delta = 0.03f, const std::string& key = "");
    void HeavyImpact(float delta = 0.03f, const std::string& key = "");
    void RigidImpact(float delta = 0.03f, const std::string& key = "");
    void Failure(float delta = 0.03f, const std::string& key = "");
    void Selection(float delta = 0.03f, const std::string& key = "");
    void Success(float delta = 0.03f, const std::string& key = "");
    void Warning(float delta = 0.03f, const std::string& key = "");
    // Heavy above 0.66, medium above 0.33, light otherwise.
    void SmartImpact(float impact, float delta = 0.03f, const std::string& key = "");

    // Haptics on in both the configuration and the player's settings.
    bool CanVibrate() const;

  private:
    void Pulse(eng::HapticPreset preset, float delta, const std::string& key);

    // Channel key -> game-clock time before which it refuses to vibrate again.
    std::map<std::string, float> _vibrations;
};
