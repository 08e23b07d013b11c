/*
 * Hands the five boss component types to the registry the caller passes in, and keeps no state of
 * its own.
 */
#include "combat/boss/register_boss_types.h"

#include "combat/boss/boss_enemy.h"
#include "combat/boss/boss_part.h"
#include "combat/boss/boss_step.h"
#include "combat/boss/boss_walk.h"
#include "combat/boss/damageable_boss_part.h"

void RegisterBossTypes(eng::TypeRegistry& t) {
    t.Register<BossEnemy>();
    t.Register<BossStep>();
    t.Register<BossWalk>();
    t.Register<BossPart>();
    t.Register<DamageableBossPart>();
}
