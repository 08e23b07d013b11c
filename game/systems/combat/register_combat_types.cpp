/*
 * Makes the combat components known to the type registry and names the physics layers they rely
 * on.
 */
#include "combat/register_combat_types.h"

#include "combat/combat_layers.h"
#include "combat/damage_zone.h"
#include "combat/damageable.h"
#include "combat/destroyable.h"
#include "combat/effect_lifetime.h"
#include "combat/hit_flash.h"
#include "combat/life_bar.h"
#include "combat/missile.h"
#include "combat/player_hit_feedback.h"
#include "combat/projectile.h"

void RegisterCombatTypes(eng::TypeRegistry& t) {
    // Projectile::Awake looks up "Enemy" by name, so the layers must be named before a projectile
    // wakes.
    CombatLayers::NameLayers();
    t.Register<Damageable>();
    t.Register<HitFlash>();
    t.Register<PlayerHitFeedback>();
    t.Register<DamageZone>();
    t.Register<Destroyable>();
    t.Register<LifeBar>();
    t.Register<Projectile>();
    t.Register<Missile>();
    t.Register<EffectLifetime>();
}
