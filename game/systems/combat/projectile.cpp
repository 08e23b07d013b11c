/*
 * A shot's life runs from Awake, which schedules its timed removal, through Start, which launches
 * it and fixes its damage, to a trigger entry that deals the damage and destroys it. Direct hits
 * and splash both end in TryApplyDamage, so the owner check and the damage value are the same for
 * both.
 */
#include "combat/projectile.h"

#include "combat/damageable.h"
#include "combat/i_player_combat_state.h"
#include "combat/player_combat.h"
#include "core/game_flow.h"
#include "physics/collider.h"
#include "physics/layer_mask.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"

namespace {
// The attack multiplier of the player who fired `owner`'s shots: from the
// owner itself when it carries the player's state, else from the PLAYER slot.
float PlayerAttackMultiplier(const eng::Object& owner) {
    for (auto& c : owner.components())
        if (auto* s = dynamic_cast<const IPlayerCombatState*>(c.get()))
            return s->AttackMultiplierValue();
    if (const IPlayerCombatState* s = PlayerCombat::State(owner.world()))
        return s->AttackMultiplierValue();
    // Neutral factor when neither the owner nor the player slot offers a combat state.
    return 1;
}
}  // namespace

int& Projectile::layerEnemyCached() {
    static int mask = 0;
    return mask;
}

void Projectile::Awake() {
    KSBehaviour::Awake();
    if (!rigidbody) rigidbody = eng::RefOf(gameObject().GetComponent<eng::Rigidbody>());
    // Scheduled at once, so a shot that touches nothing still goes after lifeTime seconds.
    world().Destroy(&gameObject(), lifeTime);
    layerEnemyCached() = eng::LayerMask::GetMask({"Enemy"});
}

void Projectile::Start() {
    if (applyImpulseOnAwake) ApplyImpulse();
    eng::Object* owner = Owner.get();
    // Owner must be set by now, as the multiplier is read just this once: damage 10 with
    // multiplier 1.5 stays 15 for the whole flight, whatever the player's state does later. Shots
    // of other owners keep the plain damage.
    _finalDamage =
        owner && owner->CompareTag("Player") ? damage * PlayerAttackMultiplier(*owner) : damage;
}

// The owner's body parts (child colliders of a rig) count as the owner too.
bool Projectile::IsOwner(const eng::Object* o) const {
    const eng::Object* owner = Owner.get();
    return owner && o && o->IsChildOf(*owner);
}

void Projectile::OnTriggerEnter(eng::Collider& other) {
    // One hit per projectile: later entries of the same step find it spent.
    if (_hit || other.isTrigger() || IsOwner(&other.gameObject())) return;
    _hit = true;
    // Health is looked up from the object holding the rigid body, not from the collider's own. A
    // solid collider without a body takes no direct damage but still uses up the shot.
    if (eng::Rigidbody* rb = other.attachedRigidbody()) TryApplyDamage(&rb->gameObject());
    if (damageRadius > 0) ApplyRadiusDamage(&other);
    if (vfxImpact) SpawnVFXImpact();
    world().Destroy(&gameObject());
}

void Projectile::OnDestroyNotQuitting() {
    if (!vfxImpact || _discarded) return;
    SpawnVFXImpact();
    if (damageRadius > 0) ApplyRadiusDamage(nullptr);
}

void Projectile::Discard() {
    // Must be set before the destroy request, because OnDestroyNotQuitting reads it to skip the
    // effect and the splash.
    _discarded = true;
    world().Destroy(&gameObject());
}

void Projectile::LookAtTarget(const eng::Transform* target) {
    if (!target) return;
    transform().LookAt(target->position() + glm::vec3(0, 1.5f, 0));
}

void Projectile::ApplyImpulse() {
    ApplyImpulse(forceImpulse);
}

void Projectile::ApplyImpulse(float customForce) {
    if (eng::Rigidbody* rb = rigidbody.get())
        rb->AddForce(transform().forward() * customForce, eng::ForceMode::Impulse);
}

bool Projectile::TryApplyDamage(eng::Object* sceneObject) {
    if (!sceneObject || IsOwner(sceneObject)) return false;
    Damageable* d = sceneObject->GetComponentInChildren<Damageable>();
    if (!d) return false;
    d->TakeDamage(_finalDamage, nullptr);
    return true;
}

void Projectile::ApplyRadiusDamage(const eng::Collider* colExcluded) {
    auto* physics = world().Get<eng::PhysicsWorld>();
    if (!physics) return;
    // The query asks for the "Enemy" layer alone, so splash passes over everything on other
    // layers, whoever fired the shot.
    auto found = physics->OverlapSphere(transform().position(), damageRadius, layerEnemyCached(),
                                        eng::QueryTriggers::Ignore);
    for (eng::Collider* c : found) {
        if (c == colExcluded || c->isTrigger() || IsOwner(&c->gameObject())) continue;
        eng::Rigidbody* rb = c->attachedRigidbody();
        if (!rb) continue;
        TryApplyDamage(&rb->gameObject());
    }
}

void Projectile::SpawnVFXImpact() {
    if (!vfxImpact) return;
    GameFlow* g = game();
    // The effect has to outlast the projectile, so it hangs under the GameFlow object instead.
    // When that is absent or being destroyed itself, the effect gets no parent.
    eng::Object* parent = g && !g->gameObject().destroying() ? &g->gameObject() : nullptr;
    world().Instantiate(*vfxImpact, transform().position(), vfxImpact->transform().rotation(),
                        parent);
}
