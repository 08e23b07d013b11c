/*
 * Picks an enemy on each call and remembers it between calls, with its last seen life and the time
 * it last lost some. Choose first checks that the current target still makes progress, then
 * prefers an enemy whose reach holds the player, and falls back on plain distance. The stall is
 * measured from one call to the next, so all calls must share one clock.
 */
#include "autoplay/autoplay_targets.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "autoplay/autoplay_boss.h"
#include "combat/damageable.h"
#include "flow/map.h"
#include "physics/sphere_collider.h"
#include "scene/object.h"

namespace {
bool Alive(const Damageable* d) {
    return d && !d->IsDead() && d->gameObject().activeInHierarchy() &&
           !autoplay::IsLockedBossPart(*d);
}
float DistanceTo(const Damageable& d, const glm::vec3& from) {
    return glm::distance(d.transform().position(), from);
}
}  // namespace

bool AutoplayTargets::SetAside(const Damageable* d, float now) const {
    return std::any_of(setAside_.begin(), setAside_.end(),
                       [&](const auto& e) { return e.first.get() == d && e.second > now; });
}

// Solid or disabled spheres do not count. A reach of 0 means the enemy can never be watching,
// since that test is strictly less than.
float AutoplayTargets::ReachOf(const Damageable& d) {
    float reach = 0;
    for (const eng::SphereCollider* c : d.gameObject().GetComponents<eng::SphereCollider>())
        if (c->isTrigger() && c->enabled()) reach = std::max(reach, c->radius());
    return reach;
}

Damageable* AutoplayTargets::NearestWatching(const Map& map, const glm::vec3& from,
                                             const Damageable* current, float now) const {
    Damageable* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    for (const eng::Ref<Damageable>& r : map.listEnemies()) {
        Damageable* d = r.get();
        if (!Alive(d) || d == current || SetAside(d, now)) continue;
        const float dist = DistanceTo(*d, from);
        if (dist < ReachOf(*d) && dist < bestDist) bestDist = dist, best = d;
    }
    return best;
}

void AutoplayTargets::Forget() {
    current_.reset();
    setAside_.clear();
}

Damageable* AutoplayTargets::Choose(const Map& map, const glm::vec3& from, float now) {
    // Drops entries whose enemy is gone as well as those whose time is up.
    std::erase_if(setAside_, [now](const auto& e) { return !e.first || e.second <= now; });

    Damageable* current = current_.get();
    if (!Alive(current)) current = nullptr;
    if (current) {
        // Only a loss of life is progress. Healing just raises the mark, so after going from 50 up
        // to 80 a hit down to 70 still counts.
        if (current->Life() < lastLife_) lastProgress_ = now;
        lastLife_ = current->Life();
        if (now - lastProgress_ > patience) {
            // With the defaults, a target last hurt at second 10 is set aside just after second
            // 30, for 20 seconds.
            setAside_.emplace_back(current_, now + setAsideFor);
            current = nullptr;
        }
    }

    // Whoever is shooting comes first, unless the current target shoots too.
    if (!current || DistanceTo(*current, from) >= ReachOf(*current))
        if (Damageable* watching = NearestWatching(map, from, current, now)) {
            // A new target restarts the stall clock; otherwise it would inherit the old one's wait
            // and could be set aside at once.
            current_ = eng::RefOf(watching);
            lastLife_ = watching->Life();
            lastProgress_ = now;
            return watching;
        }

    // The nearest living enemy, preferring those not set aside.
    Damageable* nearest = nullptr;
    // Ignores set-asides, so that when every living enemy is set aside the bot still gets a
    // target.
    Damageable* nearestAny = nullptr;
    float best = std::numeric_limits<float>::max();
    float bestAny = best;
    for (const eng::Ref<Damageable>& r : map.listEnemies()) {
        Damageable* d = r.get();
        if (!Alive(d)) continue;
        const float dist = DistanceTo(*d, from);
        if (dist < bestAny) bestAny = dist, nearestAny = d;
        if (dist < best && !SetAside(d, now)) best = dist, nearest = d;
    }
    if (!nearest) nearest = nearestAny;

    // At a ratio of 0.5 and a current target 40 away, a rival at 20 or more is refused and one at
    // 19 wins. If all are set aside, best is still the maximum and the current one stays.
    if (current && nearest && nearest != current &&
        best >= switchRatio * DistanceTo(*current, from))
        return current;
    if (nearest != current) {
        current_ = eng::RefOf(nearest);
        lastLife_ = nearest ? nearest->Life() : 0;
        lastProgress_ = now;
    }
    return nearest;
}
