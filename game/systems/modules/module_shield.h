// Module_Shield: after it has charged, the next hit that does not kill is
// taken in full and makes the owner invincible for `_duration` seconds,
// shown by a bubble; then it charges again.
#pragma once

#include <memory>

#include "modules/base_module.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"

class Damageable;

class Module_Shield : public BaseModule {
    ENG_TYPE(Module_Shield, BaseModule)
  public:
    float _timeToCharge = 0;
    float _baseDuration = 5;
    float _incrementDurationPerLevel = 0.5f;
    // The bubble template, cloned under the module while active.
    std::shared_ptr<eng::Object> _shieldEffect;
    // Shows the charge: scaled from nothing to its authored size while charging.
    eng::Ref<eng::Object> _chargeGauge;

    float Duration() const { return _duration; }
    bool IsCharged() const { return _isCharged; }
    bool IsActive() const { return _active; }
    // 0..1 while charging, 1 once charged, 0 while active.
    float ChargeFraction() const;

    void Initialize(PlayerTPS* owner) override;
    void UpdateLevelVariables() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Module_Shield>& f) {
        f("_timeToCharge", &Module_Shield::_timeToCharge)("_baseDuration",
                                                          &Module_Shield::_baseDuration)(
            "_incrementDurationPerLevel", &Module_Shield::_incrementDurationPerLevel)(
            "_shieldEffect", &Module_Shield::_shieldEffect)("_chargeGauge",
                                                            &Module_Shield::_chargeGauge);
    }

  private:
    void StartCharging();
    void OnOwnerHit();
    void EnableShield();
    void DisableShield();

    float _duration = 5;
    bool _isCharged = false;
    bool _active = false;
    eng::Tween _chargeTimer;
    eng::Tween _durationTimer;
    eng::Ref<eng::Object> _effect;
    glm::vec3 _gaugeScale{1};
    eng::ListenerId _hitListener = 0;
};
