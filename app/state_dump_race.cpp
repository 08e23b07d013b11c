/*
 * Fills "races", "countdown" and "escorts" in the caller's dump. Each race that has woken is
 * joined with its timer, its visible rings and the challenger that points back to it. The
 * countdown comes from the timer label, apart from the races' own time left. Escorts are read
 * through their spline follower to the payload that moves along it.
 */
#include "state_dump_race.h"

#include <string>

#include "combat/damageable.h"
#include "events/escort_event.h"
#include "events/escort_payload.h"
#include "events/race_challenge.h"
#include "events/race_challenger.h"
#include "events/race_point.h"
#include "events/timer.h"
#include "events/ui_timer.h"
#include "scene/world.h"

namespace {
using nlohmann::json;

// The link is held by the challenger, so the search goes through all that are found and compares
// addresses. The first match is used, and a race without a challenger gives null.
json RivalOf(eng::World& world, const RaceChallenge& race) {
    for (RaceChallenger* r : world.FindObjectsOfType<RaceChallenger>(true)) {
        if (r->race() != &race) continue;
        return {{"name", r->gameObject().name()},
                {"active", r->gameObject().activeInHierarchy()},
                {"accepted", r->hasTriggeredStart()},
                {"flying", r->hasRaceStarted() && !r->isRaceFinished()},
                {"progress", r->Progress()}};
    }
    return nullptr;
}
}  // namespace

void AddRaceAndEscortDump(eng::World& world, json& d) {
    json races = json::array();
    for (RaceChallenge* race : world.FindObjectsOfType<RaceChallenge>(true)) {
        // A station not unlocked yet holds a race that never woke: not in play.
        if (!race->awoken()) continue;
        const Timer* t = race->timer();
        const bool running = race->IsRunning();
        int shown = 0;
        // Counts rings active in the scene, which is separate from "rings", the race's total, and
        // from "ringsPassed".
        for (auto& r : race->points())
            if (const RacePoint* p = r.get(); p && p->gameObject().activeInHierarchy()) ++shown;
        races.push_back({{"id", race->raceID},
                         {"active", race->gameObject().activeInHierarchy()},
                         {"won", race->IsCompleted()},
                         {"running", running},
                         {"ringsPassed", race->currentPointCount},
                         {"rings", race->TotalPoints()},
                         {"ringsShown", shown},
                         {"timeLeft", running && t ? json(t->SecondsLeft()) : json(nullptr)},
                         {"rival", RivalOf(world, *race)}});
    }
    d["races"] = races;
    const UITimer* label = UITimer::Instance(world);
    // Null while the label's timer is off, even if the label still holds a text.
    d["countdown"] = label && label->isTimerOn ? json(label->text()) : json(nullptr);

    json escorts = json::array();
    for (EscortEvent* e : world.FindObjectsOfType<EscortEvent>()) {
        const eng::SplineFollower* f = e->_splineFollowerPayload.get();
        // The payload sits on the follower's object. If either is missing, "progress" and "moving"
        // are null but the escort is still listed.
        const EscortPayload* payload = f ? f->gameObject().GetComponent<EscortPayload>() : nullptr;
        const Damageable* target = e->_enemyToKill.get();
        // A target that no longer resolves counts as dead: "target" is then null and "targetDead"
        // true. The same pair appears for an escort that has no target set.
        escorts.push_back({{"name", e->gameObject().name()},
                           {"progress", payload ? json(payload->progress()) : json(nullptr)},
                           {"moving", payload ? json(payload->moving()) : json(nullptr)},
                           {"arrived", e->arrived()},
                           {"target", target ? json(target->gameObject().name()) : json(nullptr)},
                           {"targetDead", target ? json(target->IsDead()) : json(true)}});
    }
    d["escorts"] = escorts;
}
