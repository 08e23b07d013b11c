// Button: raises onClick when pressed and released over it, tinting its
// graphic for the normal, pressed and disabled states.
#pragma once

#include <glm/vec4.hpp>

#include "events/event.h"
#include "scene/component.h"
#include "scene/ref_fields.h"
#include "ui/graphic.h"
#include "ui/pointer_events.h"

namespace eng {

class Button : public Component, public IPointerHandler {
    ENG_TYPE(Button, Component)
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the first graphic on this object
    glm::vec4 normalColor{1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeDuration = 0.1f;  // seconds of unscaled time

    // Only while interactable (its own flag and the canvas groups above).
    Event<> onClick;
    // Every press and release on the button, whatever its interactable
    // state: for buttons that act while held.
    Event<> onPointerDown;
    Event<> onPointerUp;

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    Graphic* graphic() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(Fields<Button>& f) {
        f("interactable", &Button::interactable)("targetGraphic", &Button::targetGraphic);
        f("normalColor", &Button::normalColor)("pressedColor", &Button::pressedColor);
        f("disabledColor", &Button::disabledColor)("fadeDuration", &Button::fadeDuration);
    }

  private:
    glm::vec4 TargetTint() const;
    bool pressed_ = false;
    glm::vec4 fadeFrom_{1}, fadeTo_{1};
    float fadeT_ = 1;
};

}  // namespace eng
