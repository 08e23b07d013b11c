#include "modules/module_nut_multiplier.h"

#include <cmath>

#include "core/data_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void Module_NutMultiplier::Initialize(PlayerTPS* owner) {
    BaseModule::Initialize(owner);
    if (DataManager* dm = dataManager())
        // Held weakly: a module cloned under a hidden slot is never woken, so
        // its OnDestroy, which removes this listener, may never run.
        _gainListener = dm->OnAddCurrencySoft.AddListener(
            [self = eng::RefOf(this)](int added) {
                if (Module_NutMultiplier* m = self.get()) m->OnGain(added);
            },
            this);
    StartNutAnimation();
}

void Module_NutMultiplier::UpdateLevelVariables() {
    _multiplier = _baseMultiplier + _incrementPerLevel * float(_level - 1);
}

void Module_NutMultiplier::OnGain(int added) {
    // The bonus is a gain too: it must not bring a bonus of its own.
    if (_paying || Retired() || added <= 0) return;
    DataManager* dm = dataManager();
    if (!dm) return;
    _bonusOwed += double(_multiplier) * double(added);
    // A hair below a whole number is that number (0.1 x 10 is not 1.0000001).
    const long long owed = (long long)std::ceil(_bonusOwed - 1e-6);
    const long long pay = owed - _bonusPaid;
    if (pay <= 0) return;
    _bonusPaid = owed;
    _paying = true;
    dm->AddCurrencySoft(int(pay));
    _paying = false;
}

void Module_NutMultiplier::StartNutAnimation() {
    eng::Object* nut = _nutToAnimate.get();
    if (!nut) return;
    nut->transform().setLocalPosition(glm::vec3(0, _minPos, 0));
    eng::DOLocalMoveY(*nut, _maxPos, _duration)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
    eng::DOLocalRotate(*nut, glm::vec3(0, 360, 0), _duration, eng::RotateMode::LocalAxisAdd)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

void Module_NutMultiplier::OnDestroy() {
    BaseModule::OnDestroy();
    if (DataManager* dm = dataManager()) dm->OnAddCurrencySoft.RemoveListener(_gainListener);
    if (eng::Object* nut = _nutToAnimate.get())
        eng::TweenSystem::Install(world()).KillTweensOf(nut);
}
