/*
 * Ties the four layer numbers to their text names in the static LayerMask table.
 */
#include "combat/combat_layers.h"

#include "physics/layer_mask.h"

namespace CombatLayers {
void NameLayers() {
    eng::LayerMask::SetLayerName(kPlayer, "Player");
    eng::LayerMask::SetLayerName(kEnemy, "Enemy");
    eng::LayerMask::SetLayerName(kProjectile, "Projectile");
    eng::LayerMask::SetLayerName(kKillFloor, "KillFloor");
}
}  // namespace CombatLayers
