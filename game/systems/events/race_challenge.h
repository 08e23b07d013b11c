// RaceChallenge: a course of rings under the child "RacePoints": "Start",
// any number of middle rings and "End". Passing the start ring starts the
// countdown and shows every ring; passing every ring and then the end ring in
// time wins: the reward drops as currency pieces, the race is stored as won
// ("RACE" + raceID) and is gone from then on.
#pragma once

#include <string>
#include <vector>

#include "core/game_flow.h"
#include "core/ks_behaviour.h"
#include "events/event.h"

class ItemDrops;
class RacePoint;
class Timer;

class RaceChallenge : public KSBehaviour {
    ENG_TYPE(RaceChallenge, KSBehaviour)
  public:
    static constexpr const char* RACE = "RACE";

    eng::Event<> OnSuccesfullyEndChallenge;
    int _timeInSeconds = 30;
    std::string raceID;
    // Rings passed in the running attempt, the start ring included.
    int currentPointCount = 0;

    void Awake() override;
    void OnDestroy() override;

    // A new attempt: the count is 1 (the start ring), the countdown starts and every ring shows.
    void StartChallenge();
    // Ends the running attempt: won when every ring was passed. True when it
    // was won; nothing (false) when no attempt runs, so an attempt pays once.
    bool EndChallenge();
    void ForceEnd(GameFlow::States state);
    // Counts `point` once in the running attempt; false when it does not count.
    bool PassPoint(RacePoint& point);
    void DisplayAllPoints(float timeToWaitBetweenEachPointDisplay);
    void HideAllPoints();
    bool GetChallengeCompleted() const { return currentPointCount >= TotalPoints(); }
    void SaveRaceComplete();
    bool LoadRaceComplete() const;

    bool IsRunning() const { return _running; }
    bool IsCompleted() const { return LoadRaceComplete(); }
    int TotalPoints() const { return int(_points.size()); }
    int RewardNutQuantity() const;
    Timer* timer() const { return _timer.get(); }
    RacePoint* startPoint() const { return _startRacePoint.get(); }
    RacePoint* endPoint() const { return _endRacePoint.get(); }
    const std::vector<eng::Ref<RacePoint>>& points() const { return _points; }

    static void Reflect(eng::Fields<RaceChallenge>& f) {
        f("_timeInSeconds", &RaceChallenge::_timeInSeconds)("raceID", &RaceChallenge::raceID);
    }

  private:
    eng::Ref<Timer> _timer;
    eng::Ref<eng::Object> _racePointsParent;
    eng::Ref<RacePoint> _startRacePoint, _endRacePoint;
    std::vector<eng::Ref<RacePoint>> _points;
    eng::Ref<ItemDrops> _rewards;
    std::vector<eng::RoutineId> _pendingDisplays;
    eng::ListenerId _stateListener = 0;
    bool _running = false;
};
