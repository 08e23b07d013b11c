/*
 * Builds two independent sections: the bosses with their steps and parts, and the waypoint
 * markers. The boss section walks from boss to step to part and combines each part's own state
 * with the target lock manager's list of candidates. The waypoint section copies what the
 * indicator layer holds as shown. Both only read the scene.
 */
#include "state_dump_boss.h"

#include <algorithm>

#include "camera/target_lock/target_lock_manager.h"
#include "combat/boss/boss_enemy.h"
#include "ui/waypoint_indicator.h"
#include "ui/waypoint_indicator_layer.h"

namespace {
// Compares object identity against the manager's current candidates. The early return on a part
// without a target matters: a null target would otherwise equal an empty reference in the list.
bool Lockable(const TargetLockManager* lock, const BossPart& part) {
    if (!lock || !part._target) return false;
    const auto& list = lock->potentialTargets();
    return std::any_of(list.begin(), list.end(),
                       [&](const LockableRef& r) { return r.get() == part._target.get(); });
}
}  // namespace

nlohmann::json BuildBossDump(eng::World& world) {
    using nlohmann::json;
    const TargetLockManager* lock = TargetLockManager::Instance(world);
    json bosses = json::array();
    for (BossEnemy* b : world.FindObjectsOfType<BossEnemy>()) {
        json steps = json::array();
        for (const auto& [number, ref] : b->steps) {
            const BossStep* s = ref.get();
            // A step whose reference is empty keeps its entry, with "partsLeft" null and no parts,
            // so its number still appears. Empty part references are skipped instead, so this
            // array can be shorter than the step's own list.
            json parts = json::array();
            if (s)
                for (const eng::Ref<BossPart>& r : s->parts) {
                    const BossPart* p = r.get();
                    if (!p) continue;
                    const Damageable* life = p->_damageable.get();
                    parts.push_back({{"name", p->gameObject().name()},
                                     {"life", life ? json(life->Life()) : json(nullptr)},
                                     {"dead", p->IsDestroyed()},
                                     {"locked", p->IsLocked()},
                                     {"lockable", Lockable(lock, *p)},
                                     {"waypoint", p->_indicator && p->_indicator->IsShown()}});
                }
            steps.push_back({{"step", number},
                             {"partsLeft", s ? json(s->partLeftCount()) : json(nullptr)},
                             {"parts", parts}});
        }
        bosses.push_back({{"name", b->gameObject().name()},
                          {"currentStep", b->currentStepNumber()},
                          {"dead", b->isDead()},
                          {"shots", b->shotsStarted()},
                          {"steps", steps}});
    }
    return bosses;
}

nlohmann::json BuildWaypointDump(eng::World& world) {
    using nlohmann::json;
    const auto* layer = world.FindObjectOfType<WaypointIndicatorLayer>();
    // No layer gives null, while a layer with nothing to show gives an empty array.
    if (!layer) return nullptr;
    json out = json::array();
    for (const WaypointIndicatorLayer::Shown& s : layer->shown()) {
        const WaypointIndicator* w = s.indicator.get();
        if (!w) continue;
        // The thing marked: the indicator sits on a child of it (a beacon, a marker).
        const eng::Object* owner = w->gameObject().parent();
        // An indicator without a parent is reported under its own name.
        out.push_back({{"target", owner ? owner->name() : w->gameObject().name()},
                       {"onScreen", s.onScreen},
                       {"screen", {s.screen.x, s.screen.y}},
                       {"angle", s.angle},
                       {"distance", s.distance}});
    }
    return out;
}
