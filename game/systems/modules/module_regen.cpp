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

eng::Tween Module_Regen::Gauge(float scale, float duration) {
    if (eng::Object* g = _liquidLifeScaler.get())
        return eng::DOScaleY(*g, scale, duration).SetEase(eng::Ease::Linear);
    // Without a gauge the unit keeps its pace all the same.
    return eng::TweenSystem::Install(world()).Float(0, 1, duration, [](float) {});
}

void Module_Regen::StartLoading() {
    _gaugeTween.Kill();
    // One timeline, looped: fill, heal, drain, at an even pace however the
    // frames fall.
    eng::Sequence cycle = eng::TweenSystem::Install(world()).NewSequence();
    cycle.Append(Gauge(_maxLiquidScale, _timeToLoad))
        .AppendCallback([this] { Heal(); })
        .Append(Gauge(_minLiquidScale, _timeToReload));
    cycle.SetLoops(-1).SetTarget(this);
    _gaugeTween = cycle;
}

void Module_Regen::Heal() {
    if (Retired()) return;
    if (PlayerTPS* p = owner()) p->Heal(_healAmount);
    ++_heals;
}

void Module_Regen::OnDestroy() {
    BaseModule::OnDestroy();
    _gaugeTween.Kill();
}
