// Graphic: the base of everything the interface draws (images, text) and of
// the invisible surfaces that only catch pointers. A graphic fills its
// object's rectangle and, when it is a raycast target, is what pointers hit.
#pragma once

#include <glm/vec4.hpp>

#include "scene/component.h"
#include "ui/rect_transform.h"
#include "ui/ui_kind.h"
#include "ui/ui_mesh.h"

namespace eng {

class Graphic : public Component {
    ENG_TYPE(Graphic, Component)
  public:
    Graphic() { setKindTag(kUiGraphicTag); }
    glm::vec4 color{1};
    bool raycastTarget = true;
    // Multiplies `color`; set by widget transitions (pressed, disabled) so
    // that they do not overwrite the colour that content or tweens set.
    glm::vec4 tint{1};

    // Draws into `rect` (local space); `modulate` carries the tint and the
    // canvas groups' alpha and multiplies every colour drawn.
    virtual void Populate(UiMesh& /*mesh*/, const UiRect& /*rect*/, glm::vec4 /*modulate*/) {}

    static void Reflect(Fields<Graphic>& f) {
        f("color", &Graphic::color)("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace eng
