/*
 * Hands seven component types, from Player and PlayerTPS to PlayerBodyRig, to the given type
 * registry in one call, so that RegisterPlayerTypes can take them in with a single line.
 */
#include "player/register_player_entity_types.h"

#include "player/animation_player_manager.h"
#include "player/character_tps.h"
#include "player/player.h"
#include "player/player_animation_events_func.h"
#include "player/player_body_rig.h"
#include "player/player_inputs.h"
#include "player/player_tps.h"

void RegisterPlayerEntityTypes(eng::TypeRegistry& types) {
    types.Register<Player>();
    types.Register<PlayerTPS>();
    types.Register<CharacterTPS>();
    types.Register<PlayerInputs>();
    types.Register<AnimationPlayerManager>();
    types.Register<PlayerAnimationEventsFunc>();
    types.Register<PlayerBodyRig>();
}
