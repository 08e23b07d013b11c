/*
 * Stores life and reports each change made through TakeDamage, Heal or SetLife with OnLifeChange.
 * A killing hit runs the death sound, the virtual Die, OnDeathGlobal and OnLifeChange in that
 * order, so an override's work is done before global listeners hear of it.
 */
#include "combat/damageable.h"

#include <algorithm>

#include "combat/combat_sounds.h"
#include "combat/hit_flash.h"

eng::Event<Damageable&>& Damageable::OnDeathGlobal() {
    static eng::Event<Damageable&> e;
    return e;
}

void Damageable::Awake() {
    KSBehaviour::Awake();
    _currentLife = _lifeMax;
}

void Damageable::TakeDamage(float damage, Damageable* aggressor) {
    if (_isDead) return;
    const float old = _currentLife;
    _currentLife = std::clamp(old - damage, 0.f, std::max(0.f, _lifeMax));
    // The upper bound is never drawn: 3 variants give 1 to 3, and a count of 0 still plays number
    // 1.
    const int variants = std::max(1, soundVariantCount);
    if (!hitSFXName.empty())
        CombatSounds::PlayVaried(world(),
                                 hitSFXName + std::to_string(world().RandomRange(1, variants + 1)));
    if (_currentLife != 0.f) {
        if (damage > 0) HitFlash::On(gameObject());
        OnTakeDamage.Invoke(*this, aggressor);
    } else {
        CombatSounds::PlayVaried(world(), deathSFXName);
        Die(aggressor);
        OnDeathGlobal().Invoke(*this);
    }
    OnLifeChange.Invoke(_currentLife, old);
}

void Damageable::Die(Damageable* aggressor) {
    // Set before OnDeath, so a listener that damages or heals this object again gets an immediate
    // return.
    _isDead = true;
    _lastAggressor = eng::RefOf(aggressor);
    OnDeath.Invoke(*this);
}

void Damageable::Heal(float heal) {
    if (_isDead) return;
    const float old = _currentLife;
    _currentLife = std::clamp(old + heal, 0.f, std::max(0.f, _lifeMax));
    OnLifeChange.Invoke(_currentLife, old);
}

void Damageable::SetLife(float newLifeAmount) {
    const float old = _currentLife;
    _currentLife = newLifeAmount;
    OnLifeChange.Invoke(_currentLife, old);
}
