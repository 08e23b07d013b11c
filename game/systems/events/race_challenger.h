// RaceChallenger: the rival racer standing on the base ship. Coming near
// offers the race; once accepted it puts its own suit on, takes off 3 s
// later and flies its track. Reaching the finish first ends the race (lost
// for the player, unless it was already won).
#pragma once

#include "anim/animator.h"
#include "core/ks_behaviour.h"
#include "physics/collider.h"
#include "spline/spline_follower.h"
#include "spline/spline_track.h"

class ArmorSuitHandler;
class RaceChallenge;

class RaceChallenger : public KSBehaviour {
    ENG_TYPE(RaceChallenger, KSBehaviour)
  public:
    static constexpr float TAKE_OFF_DELAY = 3;
    static constexpr float RING_DISPLAY_INTERVAL = 0.3f;

    eng::Ref<RaceChallenge> _raceChallenge;
    eng::Ref<eng::SplineTrack> _splineComputer;
    eng::Ref<eng::SplineFollower> _splineFollower;
    // Parked at the finish: its position along the track marks it.
    eng::Ref<eng::SplineFollower> _endNodeFollower;
    float _flySpeed = 20;
    float _flyRotationSpeed = 50;  // degrees per second
    eng::Ref<eng::Object> _desiredFlyRotation;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void StartRace();
    void Reset();
    void OnPlayerWin() { Reset(); }

    int RewardAmount() const;
    bool hasTriggeredStart() const { return _hasTriggeredStart; }
    bool hasRaceStarted() const { return _hasRaceStarted; }
    bool isRaceFinished() const { return _isRaceFinished; }
    // Share of its track flown, 0..1.
    float Progress() const;
    RaceChallenge* race() const { return _raceChallenge.get(); }

    static void Reflect(eng::Fields<RaceChallenger>& f) {
        f("_raceChallenge", &RaceChallenger::_raceChallenge)("_splineComputer",
                                                             &RaceChallenger::_splineComputer)(
            "_splineFollower", &RaceChallenger::_splineFollower)("_endNodeFollower",
                                                                 &RaceChallenger::_endNodeFollower)(
            "_flySpeed", &RaceChallenger::_flySpeed)("_flyRotationSpeed",
                                                     &RaceChallenger::_flyRotationSpeed)(
            "_desiredFlyRotation", &RaceChallenger::_desiredFlyRotation);
    }

  private:
    void TakeOff();
    static bool IsPlayer(const eng::Collider& other);

    eng::Ref<eng::Animator> _animator;
    eng::Ref<ArmorSuitHandler> _armorSuitHandler;
    eng::Ref<eng::Collider> _triggerCollider;
    bool _hasTriggeredStart = false;
    bool _hasRaceStarted = false;
    bool _isRaceFinished = false;
    eng::RoutineId _takeOff = 0;
    eng::ListenerId _stateListener = 0;
    eng::ListenerId _winListener = 0;
};
