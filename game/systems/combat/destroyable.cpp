/*
 * Shatters scenery on a collision with the player in fast flight. OnCollisionEnter filters the
 * contact and DestroyItself does the work, releasing the giblets before it destroys the object.
 */
#include "combat/destroyable.h"

#include "combat/combat_effects.h"
#include "combat/combat_sounds.h"
#include "combat/i_player_combat_state.h"
#include "combat/player_combat.h"
#include "physics/rigidbody.h"
#include "render/particle_system.h"

void Destroyable::OnCollisionEnter(const eng::Collision& collision) {
    const eng::Object* other = collision.gameObject;
    // The tag may sit on the object hit or on the one that holds its rigidbody; either counts.
    const bool isPlayer =
        (other && other->CompareTag("Player")) ||
        (collision.rigidbody && collision.rigidbody->gameObject().CompareTag("Player"));
    if (!isPlayer || destroying()) return;
    const IPlayerCombatState* state = PlayerCombat::State(world());
    if (state && state->IsInFastFlight()) DestroyItself();
}

void Destroyable::DestroyItself() {
    // Direct callers skip the collision test, so a repeated call must stop here too.
    if (gameObject().destroying()) return;
    CombatSounds::PlayVaried(world(), _destroySFXName);
    if (auto* vfx = _gibletsVFX.get())
        CombatEffects::Release(*vfx, CombatEffects::CurrentMapObject(world()), true);
    world().Destroy(&gameObject());
}
