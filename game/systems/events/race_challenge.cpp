/*
 * Runs timed attempts at a ring course and records the win. StartChallenge resets the rings,
 * starts the countdown and subscribes to its end; PassPoint counts rings, and EndChallenge decides
 * from that count whether the attempt was won. The countdown's end and a game state other than
 * Playing both lead to EndChallenge, where `_running` lets only the first call through. A win is
 * saved, and Awake switches off a race already won.
 */
#include "events/race_challenge.h"

#include "combat/drops/item_drops.h"
#include "core/data_manager.h"
#include "events/race_point.h"
#include "events/timer.h"
#include "scene/object.h"

void RaceChallenge::Awake() {
    KSBehaviour::Awake();
    eng::Object* parent = gameObject().Find("RacePoints");
    _racePointsParent = eng::RefOf(parent);
    if (!parent) {
        world().log().Warning("[RaceChallenge] " + gameObject().path() + " has no RacePoints");
    } else {
        auto ring = [parent](const char* name) {
            eng::Object* o = parent->Find(name);
            return eng::RefOf(o ? o->GetComponent<RacePoint>() : nullptr);
        };
        _startRacePoint = ring("Start");
        _endRacePoint = ring("End");
        // The list holds the start and end rings as well as the middle ones, so TotalPoints counts
        // them all.
        for (RacePoint* p : parent->GetComponentsInChildren<RacePoint>(true))
            _points.push_back(eng::RefOf(p));
    }
    _rewards = eng::RefOf(gameObject().GetComponent<ItemDrops>());
    _timer = eng::RefOf(gameObject().GetComponent<Timer>());
    // Returns before subscribing, so `_stateListener` stays 0 and OnDestroy skips that removal.
    if (LoadRaceComplete()) {
        gameObject().SetActive(false);
        return;
    }
    if (GameFlow* g = game())
        if (auto* e = g->stateChanged())
            _stateListener = e->AddListener([this](GameFlow::States s) { ForceEnd(s); });
}

void RaceChallenge::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (GameFlow* g = game(); g && _stateListener)
        if (auto* e = g->stateChanged()) e->RemoveListener(_stateListener);
    if (TimerEvents* e = world().Get<TimerEvents>()) e->onTimerEnded.RemoveListener(this);
}

void RaceChallenge::StartChallenge() {
    if (_running) return;
    _running = true;
    for (auto& r : _points)
        if (RacePoint* p = r.get()) p->setPassed(false);
    // The start ring counts as passed: with 5 rings the count begins at 1 and four successful
    // PassPoint calls bring it to 5, which wins.
    currentPointCount = 1;
    if (RacePoint* s = _startRacePoint.get()) s->setPassed(true);
    // The timer callbacks hold a weak reference, so they do nothing once the challenge is
    // destroyed.
    eng::Ref<RaceChallenge> self = eng::RefOf(this);
    if (Timer* t = _timer.get())
        t->SetupTimer(
            _timeInSeconds,
            [self] {
                if (RaceChallenge* r = self.get()) r->world().log().Info("[RaceChallenge] Start");
            },
            [self] {
                if (RaceChallenge* r = self.get()) r->world().log().Info("[RaceChallenge] End");
            });
    else
        world().log().Warning("[RaceChallenge] " + gameObject().path() + " has no Timer");
    // A countdown's end (time up, or stopped) ends the attempt.
    Timer::Events(world()).onTimerEnded.AddListener([this] { EndChallenge(); }, this);
    for (auto& r : _points)
        if (RacePoint* p = r.get()) p->Display();
}

bool RaceChallenge::PassPoint(RacePoint& point) {
    if (!_running || point.passed()) return false;
    point.setPassed(true);
    currentPointCount += 1;
    return true;
}

bool RaceChallenge::EndChallenge() {
    if (!_running) return false;
    // Cleared, and the listener removed, before StopTimer, whose end event would otherwise call
    // back into this method.
    _running = false;
    Timer::Events(world()).onTimerEnded.RemoveListener(this);
    if (Timer* t = _timer.get()) t->StopTimer();
    // Read before the count drops to 0 just below, or a course with rings could never be won.
    const bool won = GetChallengeCompleted();
    currentPointCount = 0;
    for (auto& r : _points)
        if (RacePoint* p = r.get()) p->setPassed(false);
    if (won) {
        if (ItemDrops* d = _rewards.get()) d->DropCollectables();
        // Stored before the event is raised, so listeners that read the record can already see the
        // win.
        SaveRaceComplete();
        world().log().Info("[RaceChallenge] " + raceID + " won");
        OnSuccesfullyEndChallenge.Invoke();
    } else {
        HideAllPoints();
        if (RacePoint* s = _startRacePoint.get()) s->AppearAnimation();
        world().log().Info("[RaceChallenge] " + raceID + " failed");
    }
    return won;
}

void RaceChallenge::ForceEnd(GameFlow::States state) {
    // Leaving play still scores the attempt: a full count wins here as well.
    if (state != GameFlow::States::Playing) EndChallenge();
}

void RaceChallenge::DisplayAllPoints(float timeToWaitBetweenEachPointDisplay) {
    for (size_t i = 0; i < _points.size(); ++i) {
        eng::Ref<RacePoint> ref = _points[i];
        if (i == 0) {
            if (RacePoint* p = ref.get()) p->Display();
            continue;
        }
        // At an interval of 0.5 the rings show at 0, 0.5, 1 and 1.5 seconds; the ids are kept so
        // HideAllPoints can cancel them.
        _pendingDisplays.push_back(InvokeCallback(
            float(i) * timeToWaitBetweenEachPointDisplay,
            [ref] {
                if (RacePoint* p = ref.get()) p->Display();
            },
            true));
    }
}

void RaceChallenge::HideAllPoints() {
    // Rings still waiting to show would come back after the hiding.
    for (eng::RoutineId id : _pendingDisplays) StopCallback(id);
    _pendingDisplays.clear();
    for (auto& r : _points)
        if (RacePoint* p = r.get()) p->Hide();
}

void RaceChallenge::SaveRaceComplete() {
    // A raceID of "A1" is stored under "RACEA1"; two races with the same id share one record.
    if (DataManager* dm = dataManager()) dm->SetBool(RACE + raceID, true);
}

bool RaceChallenge::LoadRaceComplete() const {
    DataManager* dm = dataManager();
    // Without a data manager the race counts as not yet won.
    return dm && dm->GetBool(RACE + raceID, false);
}

int RaceChallenge::RewardNutQuantity() const {
    const ItemDrops* d = _rewards.get();
    return d ? d->MinDropQuantity() : 0;
}
