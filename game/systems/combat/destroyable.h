// Destroyable: breakable scenery. The player flying into it (Fly or FlyTurbo)
// shatters it; walking, hovering or gliding into it does nothing.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "render/particle_system.h"
#include "scene/ref_fields.h"

class Destroyable : public KSBehaviour {
    ENG_TYPE(Destroyable, KSBehaviour)
  public:
    eng::Ref<eng::ParticleSystem> _gibletsVFX;
    std::string _destroySFXName;

    void OnCollisionEnter(const eng::Collision& collision) override;
    // Sound, giblets left under the map, and the object destroyed.
    void DestroyItself();

    static void Reflect(eng::Fields<Destroyable>& f) {
        f("_gibletsVFX", &Destroyable::_gibletsVFX)("_destroySFXName",
                                                    &Destroyable::_destroySFXName);
    }
};
