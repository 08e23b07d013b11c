/*
 * Makes the blast and camera shake for the helicopter and the tank. Both functions get by without
 * their target: no camera means no shake, and no template means no zone.
 */
#include "combat/enemies/enemy_explosion.h"

#include "camera/cam.h"
#include "combat/combat_effects.h"
#include "combat/combat_sounds.h"
#include "combat/damage_zone.h"
#include "core/ks_behaviour.h"
#include "scene/world.h"

namespace EnemyExplosion {
void CamShake(const eng::World& world, float duration, float strength) {
    if (CamTPS* cam = KSBehaviour::cam(world)) cam->CamShake(duration, strength);
}

DamageZone* Spawn(eng::World& world, const std::shared_ptr<eng::Object>& zoneTemplate,
                  const glm::vec3& position, float damage, float duration, float radius) {
    // Played before the template is checked, so the explosion is heard even when no zone can be
    // made.
    CombatSounds::PlayVaried(world, "ExplosionFire");
    if (!zoneTemplate) return nullptr;
    eng::Object* o = world.Instantiate(*zoneTemplate, position, glm::quat(1, 0, 0, 0),
                                       CombatEffects::CurrentMapObject(world));
    auto* zone = o->GetComponent<DamageZone>();
    if (!zone) {
        world.log().Error("[EnemyExplosion] " + zoneTemplate->name() + " carries no DamageZone");
        // The copy is already in the world by now and has to be removed again.
        world.Destroy(o);
        return nullptr;
    }
    zone->Setup(damage, duration, radius, nullptr);
    return zone;
}
}  // namespace EnemyExplosion
