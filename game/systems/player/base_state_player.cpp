/*
 * Attaches a player state to its player and looks up the machine, armor and boosters through that
 * stored reference on each call. While no player is held, the lookups return null and Boosters
 * does nothing.
 */
#include "player/base_state_player.h"

#include "armor/armor_suit_handler.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"

void BaseStatePlayer::Init(PlayerTPS* player) {
    playerTPS = eng::RefOf(player);
    controllerManager = eng::RefOf(player ? player->controllerStateManager() : nullptr);
}

StatePlayerManager* BaseStatePlayer::machine() const {
    PlayerTPS* p = playerTPS.get();
    return p ? p->playerStateManager() : nullptr;
}

ArmorSuitHandler* BaseStatePlayer::armor() const {
    PlayerTPS* p = playerTPS.get();
    return p ? p->armorSuitHandler() : nullptr;
}

void BaseStatePlayer::Boosters(bool on) const {
    if (ArmorSuitHandler* a = armor()) a->ActivateBoosters(on);
}
