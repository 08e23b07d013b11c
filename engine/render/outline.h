// Outline: a highlight line of `width` screen pixels around the mesh
// renderers of its object and of its children, drawn over the scene but
// hidden behind nearer geometry. Switching it off removes the line.
#pragma once

#include <glm/vec4.hpp>

#include "scene/component.h"

namespace eng {

class Outline : public Component {
    ENG_TYPE(Outline, Component)
  public:
    glm::vec4 color{1.f, 0.8f, 0.1f, 1.f};
    float width = 3;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Outline>& f) {
        f("color", &Outline::color);
        f("width", &Outline::width);
    }
};

}  // namespace eng
