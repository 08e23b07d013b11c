// The physics layers the fights use. Splash damage only ever reaches bodies on
// the "Enemy" layer; the player's body sits on "Player". The kill floors under
// the maps sit on "KillFloor" so that navigation meshes and sight lines leave
// them out.
#pragma once

namespace CombatLayers {
inline constexpr int kPlayer = 8;
inline constexpr int kEnemy = 9;
inline constexpr int kProjectile = 10;
inline constexpr int kKillFloor = 11;

// Names the layers (a project setting shared by the whole program); names
// already given to these slots are replaced.
void NameLayers();
}  // namespace CombatLayers
