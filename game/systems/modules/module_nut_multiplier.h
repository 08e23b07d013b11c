// Module_NutMultiplier: every nut gain brings a share more. The bonus owed
// on all gains since the module was equipped is rounded up as a whole and
// only the difference paid, so small gains are not each rounded up.
#pragma once

#include "modules/base_module.h"
#include "scene/ref_fields.h"

class Module_NutMultiplier : public BaseModule {
    ENG_TYPE(Module_NutMultiplier, BaseModule)
  public:
    float _baseMultiplier = 0;
    float _incrementPerLevel = 0;
    // The nut model that bobs and turns above the mount.
    eng::Ref<eng::Object> _nutToAnimate;
    float _duration = 1;
    float _minPos = 0.1f;
    float _maxPos = 0.3f;

    float Multiplier() const { return _multiplier; }
    // Nuts this module has added so far.
    long long BonusPaid() const { return _bonusPaid; }

    void Initialize(PlayerTPS* owner) override;
    void UpdateLevelVariables() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Module_NutMultiplier>& f) {
        f("_baseMultiplier", &Module_NutMultiplier::_baseMultiplier)(
            "_incrementPerLevel", &Module_NutMultiplier::_incrementPerLevel)(
            "_nutToAnimate", &Module_NutMultiplier::_nutToAnimate)(
            "_duration", &Module_NutMultiplier::_duration)(
            "_minPos", &Module_NutMultiplier::_minPos)("_maxPos", &Module_NutMultiplier::_maxPos);
    }

  private:
    void OnGain(int added);
    void StartNutAnimation();

    float _multiplier = 0;
    // The exact bonus owed on every gain since equipping, each at the
    // multiplier it came under, and the whole nuts paid for it.
    double _bonusOwed = 0;
    long long _bonusPaid = 0;
    bool _paying = false;
    eng::ListenerId _gainListener = 0;
};
