// ShockWaveRing: the visible wave of a shock-wave zone. It grows from the
// centre to the zone's radius and fades out over its growth time.
#pragma once

#include "core/ks_behaviour.h"

class ShockWaveRing : public KSBehaviour {
    ENG_TYPE(ShockWaveRing, KSBehaviour)
  public:
    float _growTime = 0.5f;
    // The ring's thickness stays as authored; only its width follows the radius.
    void Start() override;

    static void Reflect(eng::Fields<ShockWaveRing>& f) {
        f("_growTime", &ShockWaveRing::_growTime);
    }
};
