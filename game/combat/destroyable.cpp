/*
 * Breaks an object that the player hits in fast flight: sound, released giblets, then destruction.
 */
#include "combat/destroyable.h"

#include "combat/combat_effects.h"
#include "combat/combat_sounds.h"
#include "combat/i_player_combat_state.h"
#include "physics/rigidbody.h"
#include "player/player_tps.h"
#include "render/particle_system.h"

void Destroyable::OnCollisionEnter(const eng::Collision& collision) {
    const eng::Object* other = collision.gameObject;
    const bool isPlayer =
        (other && other->CompareTag("Player")) ||
        (collision.rigidbody && collision.rigidbody->gameObject().CompareTag("Player"));
    // The player counts as hit through either the touched object's tag or that of its rigidbody's
    // object.
    if (!isPlayer || destroying()) return;
    auto* state = dynamic_cast<const IPlayerCombatState*>(player());
    if (state && state->IsInFastFlight()) DestroyItself();
}

void Destroyable::DestroyItself() {
    // A second call during destruction stops here, so sound and giblets do not repeat.
    if (gameObject().destroying()) return;
    CombatSounds::PlayVaried(world(), _destroySFXName);
    // The giblets move to the map's object first, so they are not destroyed along with this one.
    if (auto* vfx = _gibletsVFX.get())
        CombatEffects::Release(*vfx, CombatEffects::CurrentMapObject(world()), true);
    world().Destroy(&gameObject());
}
