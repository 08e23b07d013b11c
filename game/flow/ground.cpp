/*
 * Kills by two routes that meet in the same Kill: collision events for ordinary bodies, and a
 * capsule query on each physics step for the player. The last query result is kept in
 * _playerOnFloor, so a continuous touch kills once, as a collision-enter event would.
 */
#include "flow/ground.h"

#include <algorithm>

#include "combat/damageable.h"
#include "motor/character_motor.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "player/player_tps.h"

namespace {
// How close the player's capsule must come to count as touching the floor.
constexpr float kContactSkin = 0.05f;
}  // namespace

void Ground::Kill(Damageable& victim) {
    // One more than a full life: a maximum of 100 gives 101 damage.
    victim.TakeDamage(victim.LifeMax() + 1, nullptr);
}

void Ground::Kill(const eng::Collider& other) {
    if (other.isTrigger()) return;
    Damageable* d = nullptr;
    // A body may have its colliders on child objects, so health is looked for on the rigidbody's
    // object first, then on the collider's own.
    if (const eng::Rigidbody* rb = other.attachedRigidbody())
        d = rb->gameObject().GetComponent<Damageable>();
    if (!d) d = other.gameObject().GetComponent<Damageable>();
    if (d) Kill(*d);
}

void Ground::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.collider) Kill(*collision.collider);
}

bool Ground::Touches(const std::vector<eng::Collider*>& found) const {
    // The query covers all layers, so its hits are narrowed to the solid colliders of this object
    // and its children.
    const auto mine = gameObject().GetComponentsInChildren<eng::Collider>();
    return std::any_of(found.begin(), found.end(), [&](eng::Collider* c) {
        return std::find(mine.begin(), mine.end(), c) != mine.end() && !c->isTrigger();
    });
}

void Ground::FixedUpdate() {
    PlayerTPS* p = player();
    eng::CharacterMotor* motor = p ? p->characterMotor() : nullptr;
    auto* physics = world().Get<eng::PhysicsWorld>();
    if (!motor || !motor->isActiveAndEnabled() || !physics) {
        // Forgetting the contact makes a touch count as new once the motor is back.
        _playerOnFloor = false;
        return;
    }
    const eng::MotorCapsule capsule = motor->Capsule();
    glm::vec3 bottom, top;
    capsule.Ends(motor->TransientPosition(), motor->TransientRotation(), bottom, top);
    // The skin is added to the radius: a capsule of radius 0.4 is tested at 0.45.
    const bool touching =
        Touches(physics->OverlapCapsule(bottom, top, capsule.radius + kContactSkin,
                                        eng::LayerMask::kAllLayers, eng::QueryTriggers::Ignore));
    // Like a contact: once when the capsule comes onto the floor.
    if (touching && !_playerOnFloor) Kill(*p);
    _playerOnFloor = touching;
}
