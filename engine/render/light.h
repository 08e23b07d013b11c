// Light: a directional light (shines along its object's forward, +Z) or a
// point light (at its object's position, fading to nothing at `range`).
// The renderer uses the first enabled directional light and up to eight
// point lights, the nearest to the camera first.
#pragma once

#include <glm/vec3.hpp>

#include "reflect/enum_names.h"
#include "scene/component.h"

namespace eng {

enum class LightType { Directional, Point };
ENG_ENUM_JSON(LightType, {LightType::Directional, "directional"}, {LightType::Point, "point"})

class Light : public Component {
    ENG_TYPE(Light, Component)
  public:
    LightType lightType = LightType::Directional;
    glm::vec3 color{1, 1, 1};
    float intensity = 1;
    float range = 10;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Light>& f) {
        f("type", &Light::lightType);
        f("color", &Light::color);
        f("intensity", &Light::intensity);
        f("range", &Light::range);
    }
};

}  // namespace eng
