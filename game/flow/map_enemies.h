// How a map follows the deaths of its enemies. Kept apart so that the map
// does not depend on the combat code until it exists.
#pragma once

class Map;
class Damageable;

namespace MapEnemies {
void ListenToDeath(Map& map, Damageable& enemy);
void StopListening(Map& map, Damageable& enemy);
}  // namespace MapEnemies
