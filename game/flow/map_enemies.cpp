#include "core/map_enemies.h"

#include "combat/damageable.h"
#include "core/map.h"

// The map is the listener's owner, so StopListening drops exactly its listener.
namespace MapEnemies {
void ListenToDeath(Map& map, Damageable& enemy) {
    eng::Ref<Map> ref = eng::RefOf(&map);
    enemy.OnDeath.AddListener(
        [ref](Damageable& dead) {
            if (Map* m = ref.get()) m->RemoveEnemy(&dead);
        },
        &map);
}

void StopListening(Map& map, Damageable& enemy) {
    enemy.OnDeath.RemoveListener(&map);
}
}  // namespace MapEnemies
