/*
 * Adds the visible wreck to a part's death. Die runs the base death first, so OnDeath listeners
 * still see the part whole, then DestroyPart, then DetachChildren. Both helpers hand objects to
 * the roster's map object, or to a null parent when there is no game flow or roster.
 */
#include "combat/boss/damageable_boss_part.h"

#include <algorithm>

#include "combat/enemy_roster.h"
#include "core/game_flow.h"
#include "physics/physics_types.h"
#include "scene/object.h"

void DamageableBossPart::Awake() {
    Damageable::Awake();
    _currentLife = _lifeMax;
}

eng::Object* DamageableBossPart::MapObject() const {
    GameFlow* g = game();
    EnemyRoster* map = g ? g->enemyRoster() : nullptr;
    return map ? &map->mapObject() : nullptr;
}

void DamageableBossPart::Die(Damageable* aggressor) {
    Damageable::Die(aggressor);
    DestroyPart();
    DetachChildren();
}

void DamageableBossPart::DestroyPart() {
    if (eng::ParticleSystem* fx = _explosionVFX.get()) {
        // Under the map, so the blast outlives whatever happens to the part.
        fx->gameObject().SetParent(MapObject());
        fx->Play();
    }
    if (!_changeTextureOnDestroyed) return;
    // The shorter list decides: three renderers with two materials change only the first two.
    const size_t n = std::min(_partRenderers.size(), _destroyedMaterials.size());
    for (size_t i = 0; i < n; ++i)
        if (eng::MeshRenderer* r = _partRenderers[i].get()) r->material = _destroyedMaterials[i];
}

void DamageableBossPart::DetachChildren() {
    eng::Object* joint = _joint.get();
    if (!joint) return;
    eng::Object* map = MapObject();
    for (auto& ref : _attachedChildren) {
        eng::Rigidbody* rb = ref.get();
        if (!rb) continue;
        // Bodies leave the joint before it is destroyed below, so none parented under it goes with
        // it.
        rb->gameObject().SetParent(map);
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        rb->setConstraints(eng::kConstraintsNone);
        rb->WakeUp();
    }
    world().Destroy(joint);
}
