// RacePoint: one ring of a race, a trigger volume. The player's body passing
// through it counts it once per attempt; the ring then shrinks away.
#pragma once

#include "core/ks_behaviour.h"
#include "render/particle_system.h"

class RaceChallenge;

class RacePoint : public KSBehaviour {
    ENG_TYPE(RacePoint, KSBehaviour)
  public:
    bool _isStart = false;
    bool _isEnd = false;
    eng::Ref<eng::ParticleSystem> _confettiVFX;
    eng::Ref<eng::ParticleSystem> _ringVFX;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;

    // Shows the ring, growing to its size.
    void Display() override;
    void Hide() override;
    void AppearAnimation();
    void DisappearAnimation();
    void StartChallenge();
    void PassThroughPoint();
    void EndChallenge();

    RaceChallenge* race() const { return _raceOwner.get(); }
    // Counted in the running attempt.
    bool passed() const { return _passed; }
    void setPassed(bool p) { _passed = p; }

    static void Reflect(eng::Fields<RacePoint>& f) {
        f("_isStart", &RacePoint::_isStart)("_isEnd", &RacePoint::_isEnd)(
            "_confettiVFX", &RacePoint::_confettiVFX)("_ringVFX", &RacePoint::_ringVFX);
    }

  private:
    void PlayEffect(eng::ParticleSystem* effect);

    eng::Ref<RaceChallenge> _raceOwner;
    bool _passed = false;
};
