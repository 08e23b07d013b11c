#include "autoplay/autoplay_standoff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "autoplay/autoplay_boss.h"
#include "autoplay/autoplay_targets.h"
#include "combat/damageable.h"
#include "flow/map.h"
#include "physics/physics_world.h"
#include "scene/object.h"

namespace autoplay {
namespace {
// Spots tried around the target.
constexpr int kAzimuths = 24;
// A spot inside a reach costs this much per unit of depth, against a unit
// of travel: being shot is far worse than flying a little farther.
constexpr float kExposureCost = 40;
// A spot whose shots would hit a wall costs as much as this much travel.
constexpr float kBlockedCost = 60;
// Lowest spot: a hover under this height tends to touch down.
constexpr float kLowestSpot = 4;
// Not quite at the spot to move away from.
constexpr float kAvoidRadius = 12;
constexpr float kAvoidCost = 200;
// The ring tried when every spot of the first one has its shots blocked, this
// many times as high.
constexpr float kHigherRing = 2.5f;
}  // namespace

std::vector<Threat> ThreatsOf(const Map& map) {
    std::vector<Threat> out;
    for (const eng::Ref<Damageable>& r : map.listEnemies()) {
        const Damageable* d = r.get();
        if (!d || d->IsDead() || !d->gameObject().activeInHierarchy() || IsLockedBossPart(*d))
            continue;
        const float reach = AutoplayTargets::ReachOf(*d);
        if (reach > 0) out.push_back({d->transform().position(), reach, d});
    }
    return out;
}

float Exposure(const std::vector<Threat>& threats, const glm::vec3& p, const Damageable* except,
               float margin) {
    float depth = 0;
    for (const Threat& t : threats)
        if (t.who != except) depth += std::max(0.f, t.reach + margin - glm::distance(t.at, p));
    return depth;
}

namespace {
struct Choice {
    Standoff spot;
    float cost = std::numeric_limits<float>::max();
};

Choice ChooseOnRing(eng::PhysicsWorld* physics, const std::vector<Threat>& threats,
                    const Damageable& target, const glm::vec3& aim, const glm::vec3& from,
                    float distance, float height, float margin, const glm::vec3* avoid) {
    height = std::min(height, distance * 0.8f);
    const float ring = std::sqrt(std::max(0.f, distance * distance - height * height));
    Choice best;
    for (int i = 0; i < kAzimuths; ++i) {
        const float a = glm::radians(360.f * float(i) / float(kAzimuths));
        glm::vec3 p = aim + glm::vec3(std::sin(a) * ring, height, std::cos(a) * ring);
        p.y = std::max(p.y, kLowestSpot);
        const float exposure = Exposure(threats, p, &target, margin);
        float cost = glm::distance(p, from) + kExposureCost * exposure;
        if (avoid && glm::distance(p, *avoid) < kAvoidRadius) cost += kAvoidCost;
        // The wall test only for spots that could still win.
        bool clear = true;
        if (cost < best.cost && physics) {
            clear = !physics->Linecast(p, aim, nullptr, 1, eng::QueryTriggers::Ignore);
            if (!clear) cost += kBlockedCost;
        }
        if (cost < best.cost) best = {{p, exposure, clear}, cost};
    }
    return best;
}
}  // namespace

Standoff ChooseStandoff(eng::PhysicsWorld* physics, const std::vector<Threat>& threats,
                        const Damageable& target, const glm::vec3& aim, const glm::vec3& from,
                        float distance, float height, float margin, const glm::vec3* avoid) {
    Choice best =
        ChooseOnRing(physics, threats, target, aim, from, distance, height, margin, avoid);
    // Walls in the way all around: from higher up the shots clear them.
    if (!best.spot.clearShot) {
        const Choice higher = ChooseOnRing(physics, threats, target, aim, from, distance,
                                           height * kHigherRing, margin, avoid);
        if (higher.cost < best.cost) best = higher;
    }
    return best.spot;
}

}  // namespace autoplay
