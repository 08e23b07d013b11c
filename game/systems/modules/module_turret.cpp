/*
 * Runs the gun as a loop between a reload timer and a per-frame check of the locked target. The
 * timer sets _isReloaded; Update sees the flag, fires when the target is near enough and starts
 * the next reload, then turns the gun. Initialize starts the first reload, so a new turret does
 * not shoot at once.
 */
#include "modules/module_turret.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "combat/damageable.h"
#include "player/locked_target.h"
#include "player/player_tps.h"
#include "tween/tween_system.h"

void Module_Turret::Initialize(PlayerTPS* owner) {
    BaseModule::Initialize(owner);
    StartReload();
}

void Module_Turret::UpdateLevelVariables() {
    // With the default tuning level 1 gives 3, level 5 gives 3 - 0.3 * 4 = 1.8, and level 11 would
    // give 0 but is held at 0.3. A reload already running keeps the delay it was started with.
    _timeToReload = std::max(
        _minTimeToReload, _baseTimeToReload - _decrementTimeToReloadPerLevel * float(_level - 1));
}

void Module_Turret::StartReload() {
    _isReloaded = false;
    // Without this an older timer could still fire and mark the gun reloaded too early.
    _reloadTimer.Kill();
    // Real time: a slowed game does not slow the gun.
    _reloadTimer = eng::TweenSystem::Install(world())
                       .DelayedCall(
                           _timeToReload, [this] { _isReloaded = true; }, true)
                       .SetTarget(this);
}

void Module_Turret::Update() {
    PlayerTPS* p = owner();
    if (Retired() || p->IsDead()) return;
    Damageable* target = LockedTargetDamageable(world());
    if (!target) return;
    const glm::vec3 targetPos = target->transform().position();
    // The flag stays set while the target is too far away, so the shot is kept and goes off on the
    // first frame in range.
    if (_isReloaded && glm::distance(transform().position(), targetPos) < _maxRange) {
        Fire(target->transform());
        StartReload();
    }
    if (eng::Object* gun = _weaponRef.get()) {
        const glm::vec3 to = targetPos - gun->transform().position();
        // A target on top of the gun gives no direction to look in, so the gun keeps its rotation.
        if (glm::length(to) < 1e-4f) return;
        const glm::quat from = gun->transform().rotation();
        glm::quat look = LookRotationOf(to);
        // q and -q are the same rotation; taking the one on the same side as `from` makes the
        // blend go the short way round.
        if (glm::dot(from, look) < 0) look = -look;
        const float t = std::exp2(-world().time().deltaTime * _weaponRotSpeed);
        // A normalized linear blend, by the factor itself.
        gun->transform().setRotation(glm::normalize(from * (1 - t) + look * t));
    }
}

void Module_Turret::Fire(const eng::Transform& target) {
    eng::Object* gun = _weaponRef.get();
    eng::Object* mouth = _weaponMouth.get();
    const eng::Transform& origin = mouth ? mouth->transform() : transform();
    const glm::vec3 forward = gun ? gun->transform().forward() : transform().forward();
    projectileManager.Shoot(origin.position(), forward, &target, &owner()->gameObject());
    ++_shotsFired;
}

void Module_Turret::OnDestroy() {
    BaseModule::OnDestroy();
    // The timer's callback holds a bare `this`, so it must not outlive the module.
    _reloadTimer.Kill();
}
