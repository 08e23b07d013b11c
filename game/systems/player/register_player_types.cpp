/*
 * Registers the two state machines and PlayerActions, then calls the entity and UI registration
 * functions. PlayerTPS and AnimationPlayerManager are also in the entity list, so both reach
 * Register twice in one call.
 */
#include "player/register_player_types.h"

#include "player/animation_player_manager.h"
#include "player/player_actions.h"
#include "player/player_tps.h"
#include "player/register_player_entity_types.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "player/ui/register_player_ui_types.h"

void RegisterPlayerTypes(eng::TypeRegistry& types) {
    types.Register<PlayerTPS>();
    types.Register<StateControllerManager>();
    types.Register<StatePlayerManager>();
    types.Register<PlayerActions>();
    types.Register<AnimationPlayerManager>();
    RegisterPlayerEntityTypes(types);
    RegisterPlayerUiTypes(types);
}
