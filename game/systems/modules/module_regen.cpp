#include "modules/module_regen.h"

#include "player/player_tps.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void Module_Regen::Initialize(PlayerTPS* owner) {
    BaseModule::Initialize(owner);
    StartLoading();
}

void Module_Regen::UpdateLevelVariables() {
    _healAmount = _baseHealAmount + _incrementHealAmountPerLevel * float(_level - 1);
}

void Module_Regen::Gauge(float scale, float duration, std::function<void()> then) {
    _gaugeTween.Kill();
    if (eng::Object* g = _liquidLifeScaler.get())
        _gaugeTween = eng::DOScaleY(*g, scale, duration).SetEase(eng::Ease::Linear);
    else
        _gaugeTween = eng::TweenSystem::Install(world()).DelayedCall(duration, nullptr, false);
    _gaugeTween.SetTarget(this).OnComplete(std::move(then));
}

void Module_Regen::StartLoading() {
    Gauge(_maxLiquidScale, _timeToLoad, [this] { HealAndDrain(); });
}

void Module_Regen::HealAndDrain() {
    if (Retired()) return;
    if (PlayerTPS* p = owner()) p->Heal(_healAmount);
    ++_heals;
    Gauge(_minLiquidScale, _timeToReload, [this] { StartLoading(); });
}

void Module_Regen::OnDestroy() {
    BaseModule::OnDestroy();
    _gaugeTween.Kill();
}
