// EffectLifetime: removes a spawned effect (an impact, an explosion) a fixed
// time after it appears, so that effect templates clean up after themselves.
#pragma once

#include "core/ks_behaviour.h"

class EffectLifetime : public KSBehaviour {
    ENG_TYPE(EffectLifetime, KSBehaviour)
  public:
    float lifetime = 2;

    void Awake() override;

    static void Reflect(eng::Fields<EffectLifetime>& f) {
        f("lifetime", &EffectLifetime::lifetime);
    }
};
