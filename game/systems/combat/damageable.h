// Damageable: the health of everything that can be hurt (the player, enemies,
// barracks, boss parts, the escort payload). Applies damage and healing with
// clamping, plays the hit and death sounds and raises the events the rest of
// the game reacts to.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "events/event.h"

class Damageable : public KSBehaviour {
    ENG_TYPE(Damageable, KSBehaviour)
  public:
    // The dying one. The aggressor of the killing blow (maybe none) reads
    // through lastAggressor() while the event runs.
    eng::Event<Damageable&> OnDeath;
    // The hurt one and the aggressor (maybe none); not raised for the killing hit.
    eng::Event<Damageable&, Damageable*> OnTakeDamage;
    // New life, old life.
    eng::Event<float, float> OnLifeChange;
    // Every death of the whole game, after the dying one's own OnDeath.
    static eng::Event<Damageable&>& OnDeathGlobal();

    std::string hitSFXName;
    std::string deathSFXName;
    // How many numbered hit sounds exist for hitSFXName (hitSFXName + "1" ...).
    int soundVariantCount = 0;

    bool IsDead() const { return _isDead; }
    float Life() const { return _currentLife; }
    float LifeMax() const { return _lifeMax; }
    Damageable* lastAggressor() const { return _lastAggressor.get(); }

    void Awake() override;

    // Nothing once dead. A negative damage heals, up to the maximum.
    virtual void TakeDamage(float damage, Damageable* aggressor = nullptr);
    // Marks the object dead and raises OnDeath. Overrides call it first.
    virtual void Die(Damageable* aggressor = nullptr);
    // Nothing once dead; clamps to 0..max.
    void Heal(float heal);
    // No clamping, no death test, dead or not (the player's respawn uses it).
    void SetLife(float newLifeAmount);
    // The current life keeps its value; no event.
    void SetLifeMax(float newLifeMax) { _lifeMax = newLifeMax; }

    static void Reflect(eng::Fields<Damageable>& f) {
        f("_lifeMax", &Damageable::_lifeMax)("_currentLife", &Damageable::_currentLife)(
            "hitSFXName", &Damageable::hitSFXName)("deathSFXName", &Damageable::deathSFXName)(
            "soundVariantCount", &Damageable::soundVariantCount);
    }

  protected:
    float _lifeMax = 1;
    bool _isDead = false;
    float _currentLife = 1;

  private:
    eng::Ref<Damageable> _lastAggressor;
};
