/*
 * Activates the referenced light object, or does nothing when the reference gives no object.
 */
#include "core/dot_light.h"

void DotLight::LightOn() {
    if (eng::Object* o = _light.get()) o->SetActive(true);
}
