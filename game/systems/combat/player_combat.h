// The PLAYER slot as the fight sees it: the body enemies aim at and the state
// the player's shots and flights carry. Declared here and defined by the
// player folder, so that combat needs no player header.
#pragma once

class Damageable;
class IPlayerCombatState;
class PetFollower;

namespace PlayerCombat {
// Both nothing without a player.
Damageable* Body();
const IPlayerCombatState* State();
// The companion drone that collects the drops.
PetFollower* Pet();
}  // namespace PlayerCombat
