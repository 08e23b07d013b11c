/*
 * Runs a cycle of two timers around the owner's hit event. The charge timer sets _isCharged, the
 * next hit spends it and raises the shield, and the duration timer lowers the shield and starts
 * the charge again. Initialize sets the cycle going, and Update only draws the charge on the
 * gauge.
 */
#include "modules/module_shield.h"

#include <algorithm>

#include "player/player_tps.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {
constexpr float kBubbleScale = 3;
constexpr float kBubbleGrowTime = 0.25f;
// Where the bubble is centred: the middle of the body, not the mount point.
constexpr float kBodyCentreHeight = 1;
}  // namespace

void Module_Shield::Initialize(PlayerTPS* owner) {
    BaseModule::Initialize(owner);
    // The authored size must be read before Update starts scaling the gauge, since it stands for a
    // full charge.
    if (eng::Object* g = _chargeGauge.get()) _gaugeScale = g->transform().localScale();
    if (owner)
        // Held weakly: a module cloned under a hidden slot is never woken, so
        // its OnDestroy, which removes this listener, may never run.
        _hitListener = owner->OnTakeDamage.AddListener(
            [self = eng::RefOf(this)](Damageable&, Damageable*) {
                if (Module_Shield* m = self.get()) m->OnOwnerHit();
            },
            this);
    StartCharging();
}

// Level 1 gives the base alone; with the default fields, level 3 gives 5 + 0.5 x 2 = 6 seconds.
void Module_Shield::UpdateLevelVariables() {
    _duration = _baseDuration + _incrementDurationPerLevel * float(_level - 1);
}

// While the shield is up the charge is spent and its timer has run out, hence 0. A charge of 12 s
// reads 0.25 after 3 s; a charge time of zero is caught before the division.
float Module_Shield::ChargeFraction() const {
    if (_isCharged) return 1;
    if (!_chargeTimer.IsActive() || _timeToCharge <= 0) return 0;
    return std::clamp(_chargeTimer.Elapsed() / _timeToCharge, 0.f, 1.f);
}

void Module_Shield::StartCharging() {
    _chargeTimer.Kill();
    _chargeTimer = eng::TweenSystem::Install(world())
                       .DelayedCall(
                           _timeToCharge, [this] { _isCharged = true; }, true)
                       .SetTarget(this);
}

void Module_Shield::Update() {
    // The floor keeps the scale from collapsing to exactly zero.
    if (eng::Object* g = _chargeGauge.get())
        g->transform().setLocalScale(_gaugeScale * std::max(ChargeFraction(), 0.001f));
}

// Hits taken while charging or while the shield is up change nothing.
void Module_Shield::OnOwnerHit() {
    if (Retired() || !_isCharged) return;
    _isCharged = false;
    EnableShield();
}

void Module_Shield::EnableShield() {
    _active = true;
    // A timer left from an earlier shield would end this one early.
    _durationTimer.Kill();
    _durationTimer = eng::TweenSystem::Install(world())
                         .DelayedCall(
                             _duration, [this] { DisableShield(); }, true)
                         .SetTarget(this);
    // Comes before the template check, so the shield protects even without a bubble to show.
    if (PlayerTPS* p = owner()) p->SetInvincible(true);
    if (!_shieldEffect) return;
    eng::Object* bubble = world().Instantiate(*_shieldEffect, &gameObject());
    if (PlayerTPS* p = owner())
        bubble->transform().setPosition(p->transform().position() +
                                        p->transform().up() * kBodyCentreHeight);
    bubble->transform().setLocalScale(glm::vec3(0));
    eng::DOScale(*bubble, glm::vec3(kBubbleScale), kBubbleGrowTime);
    _effect = eng::RefOf(bubble);
}

// Invincibility ends at once, while the bubble takes another 0.25 s to shrink away.
void Module_Shield::DisableShield() {
    _active = false;
    StartCharging();
    if (PlayerTPS* p = owner()) p->SetInvincible(false);
    if (eng::Object* bubble = _effect.get()) {
        // With a very short duration the bubble may still be growing, and the two scale tweens
        // would compete.
        eng::TweenSystem::Install(world()).KillTweensOf(bubble);
        eng::World& w = world();
        eng::DOScale(*bubble, glm::vec3(0), kBubbleGrowTime).OnComplete([&w, bubble] {
            w.Destroy(bubble);
        });
    }
    // Lets go of the shrinking bubble, so the next shield tracks its own.
    _effect = {};
}

void Module_Shield::OnDestroy() {
    BaseModule::OnDestroy();
    if (PlayerTPS* p = owner()) p->OnTakeDamage.RemoveListener(_hitListener);
    _chargeTimer.Kill();
    _durationTimer.Kill();
    // The duration timer has just been killed, so nothing else would take the invincibility back
    // from the owner.
    if (_active) {
        if (eng::Object* bubble = _effect.get())
            eng::TweenSystem::Install(world()).KillTweensOf(bubble);
        if (PlayerTPS* p = owner()) p->SetInvincible(false);
    }
    _active = false;
}
