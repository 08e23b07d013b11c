/*
 * Finds the current map's object through the game flow and its enemy roster, and gives detached
 * effects a timed end.
 */
#include "combat/combat_effects.h"

#include <algorithm>

#include "combat/enemy_roster.h"
#include "core/game_flow.h"
#include "render/particle_system.h"

namespace CombatEffects {
eng::Object* CurrentMapObject(const eng::World& world) {
    GameFlow* g = KSBehaviour::game(world);
    EnemyRoster* map = g ? g->enemyRoster() : nullptr;
    return map ? &map->mapObject() : nullptr;
}

void Release(eng::ParticleSystem& vfx, eng::Object* parent, bool play) {
    eng::Object& o = vfx.gameObject();
    o.SetParent(parent, true);
    if (play) vfx.Play();
    // A looping effect gets one cycle.
    const float outlive =
        std::max(0.f, vfx.duration) + std::max(vfx.startLifetime.x, vfx.startLifetime.y);
    // A duration of 2 with start lifetimes from 0.5 to 1.5 gives 3.5 s.
    o.world().Destroy(&o, outlive);
}
}  // namespace CombatEffects
