/*
 * Deals splash damage on trigger entry. Awake fills in an unset collider or effect from the
 * children and moves the effect out without playing it. Setup then sets damage, owner and radius,
 * and starts the timer that removes the zone.
 */
#include "combat/damage_zone.h"

#include "combat/combat_effects.h"
#include "combat/damageable.h"
#include "physics/sphere_collider.h"
#include "render/particle_system.h"

void DamageZone::Awake() {
    KSBehaviour::Awake();
    if (!_sphereCollider)
        _sphereCollider = eng::RefOf(gameObject().GetComponentInChildren<eng::SphereCollider>());
    if (!_explosionVFX)
        _explosionVFX = eng::RefOf(gameObject().GetComponentInChildren<eng::ParticleSystem>());
    // The effect plays out under the map after the zone is gone.
    if (auto* vfx = _explosionVFX.get())
        CombatEffects::Release(*vfx, CombatEffects::CurrentMapObject(world()), false);
}

void DamageZone::Setup(float damage, float lifeSpan, float radius, Damageable* owner) {
    _damage = damage;
    _owner = eng::RefOf(owner);
    if (auto* s = _sphereCollider.get()) s->setRadius(radius);
    world().Destroy(&gameObject(), lifeSpan);
}

void DamageZone::OnTriggerEnter(eng::Collider& other) {
    if (other.isTrigger()) return;
    if (Damageable* owner = _owner.get(); owner && &other.gameObject() == &owner->gameObject())
        return;
    // Passes no aggressor, even when an owner is set, so the victim's events and lastAggressor()
    // name nobody.
    if (auto* d = other.gameObject().GetComponent<Damageable>()) d->TakeDamage(_damage, nullptr);
}
