/*
 * Makes the three player-state widgets known to the type registry, each under its own class.
 */
#include "player/ui/register_player_ui_types.h"

#include "player/ui/ui_change_icon_from_player_state.h"
#include "player/ui/ui_change_text_with_player_state.h"
#include "player/ui/ui_jump_change_icon.h"

void RegisterPlayerUiTypes(eng::TypeRegistry& types) {
    types.Register<UIChangeIconFromPlayerState>();
    types.Register<UIJumpChangeIcon>();
    types.Register<UIChangeTextWithPlayerState>();
}
