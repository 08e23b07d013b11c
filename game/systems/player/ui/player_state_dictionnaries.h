// What a HUD widget shows for each player state: a sprite name or a caption.
#pragma once

#include <string>

#include "core/engine_serialized_dictionary.h"
#include "player/e_player_state.h"

using PlayerStateSpriteDictionnary = EngineSerializedDictionary<EPlayerState, std::string>;
using PlayerStateStringDictionnary = EngineSerializedDictionary<EPlayerState, std::string>;
