/*
 * Delays the tank's blast behind a shake: Die starts the tween, and its completion calls Blast,
 * which makes the explosion and destroys the object.
 */
#include "combat/enemies/enemy_tank.h"

#include "combat/enemies/enemy_explosion.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void EnemyTank::Die(Damageable* aggressor) {
    Enemy::Die(aggressor);
    Explode();
}

void EnemyTank::Explode() {
    eng::TweenSystem::Install(world());
    _shake = eng::DOShakePosition(gameObject(), kShakeDuration, kShakeStrength, kShakeVibrato, 90,
                                  false, false)
                 .SetEase(eng::Ease::InSine)
                 .OnComplete([this] { Blast(); });
}

void EnemyTank::Blast() {
    // Keeps a second death or shake from exploding twice.
    if (_blasted) return;
    _blasted = true;
    EnemyExplosion::CamShake(world(), 0.5f, 1.f);
    EnemyExplosion::Spawn(world(), _damageZone, transform().position(), _damageOnExplosion,
                          _explosionDuration, _explosionRadius);
    world().Destroy(&gameObject());
}

void EnemyTank::OnDestroy() {
    Enemy::OnDestroy();
    // The completion callback holds a pointer to this tank, so the tween must not outlive it.
    _shake.Kill();
}
