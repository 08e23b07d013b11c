#include "combat/player_combat.h"

#include "player/player_tps.h"

namespace PlayerCombat {
Damageable* Body() {
    return KSBehaviour::player();
}
const IPlayerCombatState* State() {
    return KSBehaviour::player();
}
PetFollower* Pet() {
    PlayerTPS* p = KSBehaviour::player();
    return p ? p->GetPetFollower() : nullptr;
}
}  // namespace PlayerCombat
