/*
 * Answers a hit on the owner with a damaging wave, at most once per cooldown. The cooldown sets
 * _canStart, the owner's next hit spends it in Release, and Release starts the cooldown again. The
 * ball's colour fades over that same cooldown time, so it reaches the full colour as the wave
 * becomes ready.
 */
#include "modules/module_shock_wave.h"

#include "combat/combat_effects.h"
#include "combat/damage_zone.h"
#include "player/player_tps.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "tween/tween_system.h"

namespace {
// The wave starts just above the ground under the owner.
constexpr float kWaveRaise = 0.1f;
}  // namespace

void Module_ShockWave::Initialize(PlayerTPS* owner) {
    BaseModule::Initialize(owner);
    // Set at once, because the cooldown's fade starts from whatever colour the ball has.
    SetLightColor(_emptyColor, 0);
    _canStart = false;
    if (owner)
        // Held weakly: a module cloned under a hidden slot is never woken, so
        // its OnDestroy, which removes this listener, may never run.
        _hitListener = owner->OnTakeDamage.AddListener(
            [self = eng::RefOf(this)](Damageable&, Damageable*) {
                if (Module_ShockWave* m = self.get()) m->OnOwnerHit();
            },
            this);
    StartCooldown();
}

// Level 1 gives the base radius and level 3 adds two increments.
void Module_ShockWave::UpdateLevelVariables() {
    _shockWaveRadius = _baseShockWaveRadius + _incrementShockWaveRadiusPerLevel * float(_level - 1);
}

void Module_ShockWave::StartCooldown() {
    SetLightColor(_fullChargedColor, _cooldownTime);
    // A cooldown still pending would otherwise make the wave ready too early.
    StopCallback(_cooldown);
    _cooldown = InvokeCallback(_cooldownTime, [this] { _canStart = true; });
}

void Module_ShockWave::OnOwnerHit() {
    if (Retired() || !_canStart) return;
    Release();
}

// Without a zone template or an owner no wave appears, but the release is still counted and the
// cooldown still runs.
void Module_ShockWave::Release() {
    _canStart = false;
    SetLightColor(_emptyColor, 0);
    PlayerTPS* p = owner();
    if (_damageZone && p) {
        const glm::vec3 at = p->transform().position() + glm::vec3(0, kWaveRaise, 0);
        // The zone is given the current map's object as parent, not this module, so it stays where
        // it was released while the owner moves on.
        eng::Object* zone =
            world().Instantiate(*_damageZone, at, _damageZone->transform().rotation(),
                                CombatEffects::CurrentMapObject(world()));
        if (DamageZone* dz = zone->GetComponent<DamageZone>())
            dz->Setup(_attack, kWaveLifeSpan, _shockWaveRadius, p);
        else
            world().log().Error("[Module_ShockWave] " + _damageZone->name() +
                                " carries no DamageZone");
    }
    ++_waves;
    StartCooldown();
}

// Alpha reaches only the ball's material colour; glow and light take the three colour channels. A
// colour of (1, 0.5, 0) glows at (0.8, 0.4, 0).
void Module_ShockWave::ApplyColor(const glm::vec4& color) {
    if (eng::MeshRenderer* r = _lightBallRenderer.get()) {
        r->material.color = color;
        // The ball glows in its own colour.
        r->material.emission = glm::vec3(color) * 0.8f;
    }
    if (eng::Light* l = _chargeLight.get()) l->color = glm::vec3(color);
}

void Module_ShockWave::SetLightColor(const glm::vec4& color, float duration) {
    // An older fade would keep overwriting the new colour, even one set at once.
    _colorTween.Kill();
    if (duration <= 0) {
        ApplyColor(color);
        return;
    }
    eng::MeshRenderer* r = _lightBallRenderer.get();
    // The fade reads its starting colour from the ball's material, so there is none without a
    // renderer.
    if (!r) return;
    _colorTween = eng::TweenSystem::Install(world())
                      .To([r] { return r->material.color; },
                          [this](const glm::vec4& c) { ApplyColor(c); }, color, duration)
                      .SetEase(eng::Ease::Linear)
                      .SetTarget(this);
}

void Module_ShockWave::OnDestroy() {
    BaseModule::OnDestroy();
    // The pending callback and the fade both capture this module, so they must end with it.
    StopCallback(_cooldown);
    _colorTween.Kill();
    if (PlayerTPS* p = owner()) p->OnTakeDamage.RemoveListener(_hitListener);
}
