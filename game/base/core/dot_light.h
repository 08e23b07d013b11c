// DotLight: one dot of a reward screen's row, switched on by activating its
// light object.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class DotLight : public KSBehaviour {
    ENG_TYPE(DotLight, KSBehaviour)
  public:
    eng::Ref<eng::Object> _light;

    void LightOn();

    static void Reflect(eng::Fields<DotLight>& f) { f("_light", &DotLight::_light); }
};
