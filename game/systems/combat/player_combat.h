// The PLAYER slot as the fight sees it: the body enemies aim at and the state
// the player's shots and flights carry. Declared here and defined by the
// player folder, so that combat needs no player header.
#pragma once

class Damageable;
class IPlayerCombatState;
class PetFollower;
namespace eng {
class World;
}

namespace PlayerCombat {
// Both nothing without a player in `world`.
Damageable* Body(const eng::World& world);
const IPlayerCombatState* State(const eng::World& world);
// The companion drone that collects the drops.
PetFollower* Pet(const eng::World& world);
}  // namespace PlayerCombat
