// EnemyBarrack: a static building with health that runs an enemy spawner
// until it is destroyed. The ruin stays in the level; the enemies it already
// sent out stay alive.
#pragma once

#include "camera/target_lock/entity_targetable_tps.h"
#include "combat/damageable.h"
#include "combat/e_entity_id.h"
#include "combat/enemies/enemy_spawner.h"
#include "render/particle_system.h"
#include "scene/ref_fields.h"

class EnemyBarrack : public Damageable, public IEntityWithID {
    ENG_TYPE(EnemyBarrack, Damageable)
  public:
    EEntityID _id = EEntityID::EnemyBarrack;
    eng::Ref<eng::Object> _visual;
    eng::Ref<eng::Object> _visualDamaged;
    // The off-screen waypoint pointing at the barrack (any component).
    eng::Ref<eng::Component> _indicator;
    eng::Ref<eng::ParticleSystem> _explosionVFX;
    // Found on the same object; the ruin drops it (off the lock-on list).
    eng::Ref<EntityTargetableTPS> _targetable;
    eng::Ref<EnemySpawner> _spawner;

    EEntityID ID() const override { return _id; }

    void Awake() override;
    void Start() override;
    void TakeDamage(float damage, Damageable* aggressor = nullptr) override;
    void Die(Damageable* aggressor = nullptr) override;

    static void Reflect(eng::Fields<EnemyBarrack>& f) {
        f("_id", &EnemyBarrack::_id)("_visual", &EnemyBarrack::_visual)(
            "_visualDamaged", &EnemyBarrack::_visualDamaged)(
            "_indicator", &EnemyBarrack::_indicator)("_explosionVFX", &EnemyBarrack::_explosionVFX);
    }
};
