// The health of what the target lock has chosen, which the player's shots
// are aimed at; nothing when nothing is chosen.
#pragma once

namespace eng {
class World;
}
class Damageable;

Damageable* LockedTargetDamageable(eng::World& world);
