#include "autoplay/autoplay_targets.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "combat/damageable.h"
#include "flow/map.h"
#include "scene/object.h"

namespace {
bool Alive(const Damageable* d) {
    return d && !d->IsDead() && d->gameObject().activeInHierarchy();
}
float DistanceTo(const Damageable& d, const glm::vec3& from) {
    return glm::distance(d.transform().position(), from);
}
}  // namespace

bool AutoplayTargets::SetAside(const Damageable* d, float now) const {
    return std::any_of(setAside_.begin(), setAside_.end(),
                       [&](const auto& e) { return e.first.get() == d && e.second > now; });
}

void AutoplayTargets::Forget() {
    current_.reset();
    setAside_.clear();
}

Damageable* AutoplayTargets::Choose(const Map& map, const glm::vec3& from, float now) {
    std::erase_if(setAside_, [now](const auto& e) { return !e.first || e.second <= now; });

    Damageable* current = current_.get();
    if (!Alive(current)) current = nullptr;
    if (current) {
        if (current->Life() < lastLife_) lastProgress_ = now;
        lastLife_ = current->Life();
        if (now - lastProgress_ > patience) {
            setAside_.emplace_back(current_, now + setAsideFor);
            current = nullptr;
        }
    }

    // The nearest living enemy, preferring those not set aside.
    Damageable* nearest = nullptr;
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
