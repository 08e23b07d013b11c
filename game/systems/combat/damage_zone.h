// DamageZone: a short-lived explosion sphere. Everything solid that enters it
// and carries health takes its damage once per entry, except its owner.
#pragma once

#include "combat/damageable.h"
#include "core/ks_behaviour.h"
#include "physics/sphere_collider.h"
#include "render/particle_system.h"
#include "scene/ref_fields.h"

class DamageZone : public KSBehaviour {
    ENG_TYPE(DamageZone, KSBehaviour)
  public:
    float _damage = 0;
    eng::Ref<eng::SphereCollider> _sphereCollider;
    eng::Ref<eng::ParticleSystem> _explosionVFX;
    eng::Ref<Damageable> _owner;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;

    // Damage, life span in seconds, sphere radius, and the one it spares (maybe none).
    void Setup(float damage, float lifeSpan, float radius, Damageable* owner);

    static void Reflect(eng::Fields<DamageZone>& f) {
        f("_damage", &DamageZone::_damage)("_sphereCollider", &DamageZone::_sphereCollider)(
            "_explosionVFX", &DamageZone::_explosionVFX);
    }
};
