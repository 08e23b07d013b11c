// EscortPayload: the escorted load, with a trigger volume around it and the
// spline follower that carries it. It moves only while the player's body is
// inside the volume; waiting, it plays its effect.
#pragma once

#include "core/ks_behaviour.h"
#include "physics/collider.h"
#include "render/particle_system.h"
#include "spline/spline_follower.h"

class EscortPayload : public KSBehaviour {
    ENG_TYPE(EscortPayload, KSBehaviour)
  public:
    float _payloadSpeed = 4;
    eng::Ref<eng::ParticleSystem> _particleSystem;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void EnableMovement(bool enable);
    static bool IsValidCollider(const eng::Collider& other);

    bool moving() const;
    // Share of the track behind it, 0..1.
    float progress() const;

    static void Reflect(eng::Fields<EscortPayload>& f) {
        f("_payloadSpeed", &EscortPayload::_payloadSpeed)("_particleSystem",
                                                          &EscortPayload::_particleSystem);
    }

  private:
    eng::Ref<eng::SplineFollower> _splineFollower;
};
