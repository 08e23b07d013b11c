// Module_Regen: a gauge that fills, heals the owner, drains, and starts
// again, for as long as it is equipped.
#pragma once

#include "modules/base_module.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"

class Module_Regen : public BaseModule {
    ENG_TYPE(Module_Regen, BaseModule)
  public:
    float _timeToLoad = 1;
    float _timeToReload = 0.2f;
    float _baseHealAmount = 1;
    float _incrementHealAmountPerLevel = 1;
    // The liquid's height scale shows the gauge.
    eng::Ref<eng::Object> _liquidLifeScaler;
    float _minLiquidScale = 1;
    float _maxLiquidScale = 10;

    float HealAmount() const { return _healAmount; }
    int Heals() const { return _heals; }

    void Initialize(PlayerTPS* owner) override;
    void UpdateLevelVariables() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Module_Regen>& f) {
        f("_timeToLoad", &Module_Regen::_timeToLoad)("_timeToReload", &Module_Regen::_timeToReload)(
            "_baseHealAmount", &Module_Regen::_baseHealAmount)(
            "_incrementHealAmountPerLevel", &Module_Regen::_incrementHealAmountPerLevel)(
            "_liquidLifeScaler", &Module_Regen::_liquidLifeScaler)(
            "_minLiquidScale", &Module_Regen::_minLiquidScale)("_maxLiquidScale",
                                                               &Module_Regen::_maxLiquidScale);
    }

  private:
    void StartLoading();
    void Heal();
    // The gauge's move to `scale` (or a plain wait, without a gauge).
    eng::Tween Gauge(float scale, float duration);

    float _healAmount = 1;
    int _heals = 0;
    eng::Tween _gaugeTween;
};
