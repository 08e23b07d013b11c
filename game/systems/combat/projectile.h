// Projectile: every shot of the game. A rigid body with a trigger collider,
// launched by one impulse, that damages what it touches, may splash damage
// onto enemies around the impact, leaves an impact effect and removes itself.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/ks_behaviour.h"
#include "physics/rigidbody.h"
#include "scene/ref_fields.h"

class Projectile : public KSBehaviour {
    ENG_TYPE(Projectile, KSBehaviour)
  public:
    // Who fired it: never damaged by it. Set before its first frame.
    eng::Ref<eng::Object> Owner;
    std::shared_ptr<eng::Object> vfxImpact;
    float damage = 0;
    eng::Ref<eng::Rigidbody> rigidbody;
    float forceImpulse = 0;
    // Splash radius; 0 or less: no splash.
    float damageRadius = 1;
    float lifeTime = 5;
    bool applyImpulseOnAwake = true;

    // The mask of the "Enemy" layer, refreshed whenever a projectile wakes.
    static int& layerEnemyCached();

    // The damage actually dealt, fixed on the first frame.
    float finalDamage() const { return _finalDamage; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnDestroyNotQuitting() override;

    // Faces the point 1.5 units above the target's origin; nothing without one.
    void LookAtTarget(const eng::Transform* target);
    // An instant change of momentum along the projectile's forward.
    void ApplyImpulse();
    void ApplyImpulse(float customForce);
    // False for the owner and for objects without health on themselves or an
    // active child; otherwise that health takes the final damage.
    bool TryApplyDamage(eng::Object* sceneObject);
    // Splash onto the "Enemy" layer within damageRadius.
    void ApplyRadiusDamage(const eng::Collider* colExcluded);
    void SpawnVFXImpact();
    // Removes it without an impact: no effect, no splash (a shot whose
    // launcher went away before it left).
    void Discard();

    static void Reflect(eng::Fields<Projectile>& f) {
        f("vfxImpact", &Projectile::vfxImpact)("damage", &Projectile::damage)(
            "rigidbody", &Projectile::rigidbody)("forceImpulse", &Projectile::forceImpulse)(
            "damageRadius", &Projectile::damageRadius)("lifeTime", &Projectile::lifeTime)(
            "applyImpulseOnAwake", &Projectile::applyImpulseOnAwake);
    }

  protected:
    bool IsOwner(const eng::Object* o) const;

    float _finalDamage = 0;
    bool _hit = false;
    bool _discarded = false;
};
