// The control of the layers test: the same floor reaches the base.
#include "combat/enemy_roster.h"
#include "core/game_flow.h"
