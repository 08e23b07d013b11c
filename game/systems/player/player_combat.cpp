/*
 * Looks up the world's player on each call and returns it as a combat interface, or its pet; null
 * without one.
 */
#include "combat/player_combat.h"

#include "player/player_tps.h"

namespace PlayerCombat {
Damageable* Body(const eng::World& world) {
    return KSBehaviour::player(world);
}
const IPlayerCombatState* State(const eng::World& world) {
    return KSBehaviour::player(world);
}
PetFollower* Pet(const eng::World& world) {
    PlayerTPS* p = KSBehaviour::player(world);
    return p ? p->GetPetFollower() : nullptr;
}
}  // namespace PlayerCombat
