// EnemyTank: a slow heavy tank. Killed, it shudders for a second, then blows
// up, hurting everything around it, and is gone.
#pragma once

#include <memory>

#include "combat/enemies/enemy.h"
#include "tween/tween.h"

class EnemyTank : public Enemy {
    ENG_TYPE(EnemyTank, Enemy)
  public:
    static constexpr float kShakeDuration = 1.f;
    static constexpr float kShakeStrength = 0.25f;
    static constexpr int kShakeVibrato = 20;

    // The explosion: a template whose root carries a DamageZone.
    std::shared_ptr<eng::Object> _damageZone;
    float _damageOnExplosion = 40;
    float _explosionDuration = 0.5f;
    float _explosionRadius = 6;

    void Die(Damageable* aggressor = nullptr) override;
    void OnDestroy() override;
    // The shudder, then the blast.
    void Explode();

    static void Reflect(eng::Fields<EnemyTank>& f) {
        f("_damageZone", &EnemyTank::_damageZone)("_damageOnExplosion",
                                                  &EnemyTank::_damageOnExplosion)(
            "_explosionDuration", &EnemyTank::_explosionDuration)("_explosionRadius",
                                                                  &EnemyTank::_explosionRadius);
    }

  private:
    void Blast();
    eng::Tween _shake;
    bool _blasted = false;
};
