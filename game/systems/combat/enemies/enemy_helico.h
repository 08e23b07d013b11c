// EnemyHelico: a hovering helicopter with turning rotors. Killed, it catches
// fire, drops out of the sky spinning, explodes where it died and again where
// it crashes, then disappears.
#pragma once

#include <memory>

#include "combat/enemies/enemy.h"
#include "render/particle_system.h"
#include "tween/tween.h"

class EnemyHelico : public Enemy {
    ENG_TYPE(EnemyHelico, Enemy)
  public:
    static constexpr float kMainRotorTurn = 0.5f;  // seconds per turn
    static constexpr float kTailRotorTurn = 0.25f;
    static constexpr float kFallSpinTurn = 1.f;

    eng::Ref<eng::Object> _mainRotor;
    eng::Ref<eng::Object> _tailRotor;
    // The explosion: a template whose root carries a DamageZone.
    std::shared_ptr<eng::Object> _damageZone;
    float _damageOnExplosion = 30;
    float _explosionDuration = 0.5f;
    float _explosionRadius = 5;
    eng::Ref<eng::ParticleSystem> _deathFireVFX;
    // The child named "Visual" (searched through the whole tree).
    eng::Ref<eng::Object> _visual;

    void Awake() override;
    void Die(Damageable* aggressor = nullptr) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnDestroy() override;

    // Only once dead: shake, explosion, sound; with `destroy` the helicopter goes.
    void Explode(bool destroy);

    static void Reflect(eng::Fields<EnemyHelico>& f) {
        f("_mainRotor", &EnemyHelico::_mainRotor)("_tailRotor", &EnemyHelico::_tailRotor)(
            "_damageZone", &EnemyHelico::_damageZone)("_damageOnExplosion",
                                                      &EnemyHelico::_damageOnExplosion)(
            "_explosionDuration", &EnemyHelico::_explosionDuration)(
            "_explosionRadius", &EnemyHelico::_explosionRadius)("_deathFireVFX",
                                                                &EnemyHelico::_deathFireVFX);
    }

  private:
    eng::Tween _mainSpin, _tailSpin, _fallSpin;
};
