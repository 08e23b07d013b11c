/*
 * Waits for the payload's follower to reach the end of its spline, then kills the chosen target;
 * without a follower it logs a warning and does not subscribe.
 */
#include "events/escort_event.h"

#include <limits>

#include "scene/object.h"

void EscortEvent::Awake() {
    KSBehaviour::Awake();
    eng::SplineFollower* f = _splineFollowerPayload.get();
    if (!f) {
        world().log().Warning("[EscortEvent] " + gameObject().path() + " has no payload follower");
        return;
    }
    // A weak reference, so an end event that outlives this component does nothing.
    eng::Ref<EscortEvent> self = eng::RefOf(this);
    _endListener = f->onEnd.AddListener([self, f] {
        if (EscortEvent* e = self.get()) e->OnPayloadReachesEnd(f->position());
    });
    _listened = _splineFollowerPayload;
}

void EscortEvent::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (eng::SplineFollower* f = _listened.get()) f->onEnd.RemoveListener(_endListener);
}

void EscortEvent::OnPayloadReachesEnd(double) {
    world().log().Info("[EscortEvent] Why");
    _arrived = true;
    Damageable* target = _enemyToKill.get();
    if (!target || target->IsDead()) return;
    // Infinity exceeds any finite amount of health.
    target->TakeDamage(std::numeric_limits<float>::infinity(), nullptr);
}
