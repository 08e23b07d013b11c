#include "core/map_enemies.h"

// Enemies and their death events arrive with the combat code.
namespace MapEnemies {
void ListenToDeath(Map&, Damageable&) {}
void StopListening(Map&, Damageable&) {}
}  // namespace MapEnemies
