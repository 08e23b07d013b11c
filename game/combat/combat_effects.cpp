/*
 * Finds the current map's object and lets a visual effect outlive its owner for a limited time.
 */
#include "combat/combat_effects.h"

#include <algorithm>

#include "core/game.h"
#include "core/map.h"
#include "render/particle_system.h"

namespace CombatEffects {
eng::Object* CurrentMapObject(const eng::World& world) {
    Game* g = KSBehaviour::game(world);
    Map* map = g ? g->map() : nullptr;
    return map ? &map->gameObject() : nullptr;
}

void Release(eng::ParticleSystem& vfx, eng::Object* parent, bool play) {
    eng::Object& o = vfx.gameObject();
    o.SetParent(parent, true);
    if (play) vfx.Play();
    // A looping effect gets one cycle.
    const float outlive =
        std::max(0.f, vfx.duration) + std::max(vfx.startLifetime.x, vfx.startLifetime.y);
    // With duration 2 and lifetimes from 0.5 to 1.5 the object lasts 2 + 1.5 = 3.5 s, enough for
    // particles born at the cycle's end.
    o.world().Destroy(&o, outlive);
}
}  // namespace CombatEffects
