// EscortEvent: a payload rides its track while the player escorts it; at the
// end of the track it destroys its target (an obstacle enemy), whose death
// counts like any kill.
#pragma once

#include "combat/damageable.h"
#include "core/ks_behaviour.h"
#include "spline/spline_follower.h"

class EscortEvent : public KSBehaviour {
    ENG_TYPE(EscortEvent, KSBehaviour)
  public:
    eng::Ref<eng::SplineFollower> _splineFollowerPayload;
    // Weak: the player may have destroyed it already.
    eng::Ref<Damageable> _enemyToKill;

    void Awake() override;
    void OnDestroy() override;
    void OnPayloadReachesEnd(double obj);

    bool arrived() const { return _arrived; }

    static void Reflect(eng::Fields<EscortEvent>& f) {
        f("_splineFollowerPayload", &EscortEvent::_splineFollowerPayload)(
            "_enemyToKill", &EscortEvent::_enemyToKill);
    }

  private:
    eng::Ref<eng::SplineFollower> _listened;
    eng::ListenerId _endListener = 0;
    bool _arrived = false;
};
