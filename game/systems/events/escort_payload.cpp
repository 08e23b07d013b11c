/*
 * Drives the payload by changing only its follower's speed: `_payloadSpeed` once the player enters
 * the trigger, zero on leaving. The particle effect runs in the opposite phase, playing while the
 * load waits.
 */
#include "events/escort_payload.h"

#include "scene/object.h"

bool EscortPayload::IsValidCollider(const eng::Collider& other) {
    // Trigger volumes on the player don't count, so only a solid body starts or stops the load.
    return !other.isTrigger() && other.gameObject().CompareTag("Player");
}

void EscortPayload::Awake() {
    KSBehaviour::Awake();
    _splineFollower = eng::RefOf(gameObject().GetComponent<eng::SplineFollower>());
    EnableMovement(false);
    if (eng::ParticleSystem* p = _particleSystem.get()) p->Play();
}

void EscortPayload::EnableMovement(bool enable) {
    if (eng::SplineFollower* f = _splineFollower.get()) f->speed = enable ? _payloadSpeed : 0.f;
}

void EscortPayload::OnTriggerEnter(eng::Collider& other) {
    if (!IsValidCollider(other)) return;
    EnableMovement(true);
    if (eng::ParticleSystem* p = _particleSystem.get()) p->Stop();
}

void EscortPayload::OnTriggerExit(eng::Collider& other) {
    if (!IsValidCollider(other)) return;
    EnableMovement(false);
    if (eng::ParticleSystem* p = _particleSystem.get()) p->Play();
}

bool EscortPayload::moving() const {
    const eng::SplineFollower* f = _splineFollower.get();
    // A speed left over at the end of the track doesn't count as moving.
    return f && f->follow && f->speed != 0 && !f->atEnd();
}

float EscortPayload::progress() const {
    const eng::SplineFollower* f = _splineFollower.get();
    return f ? f->position() : 0.f;
}
