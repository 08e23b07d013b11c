// Joystick: the on-screen stick. A press on it (or, floating, anywhere in
// its area) grabs the stick; dragging moves the handle inside the
// background and sets Direction() in -1..1. Releasing, or disabling the
// component or its object, drops the pointer and returns it to zero.
#pragma once

#include <glm/vec2.hpp>

#include "scene/component.h"
#include "scene/ref_fields.h"
#include "ui/pointer_events.h"
#include "ui/rect_transform.h"

namespace eng {

enum class JoystickAxis { Both, Horizontal, Vertical };
enum class JoystickMode {
    Fixed,     // the background stays where it is laid out
    Floating,  // the background appears under the press, hidden when released
};

class Joystick : public Component, public IPointerHandler {
    ENG_TYPE(Joystick, Component)
  public:
    // Handle travel as a fraction of the background's half size.
    float handleRange = 1;
    // Magnitudes below this read zero.
    float deadZone = 0;
    JoystickAxis axisOptions = JoystickAxis::Both;
    // Snap each axis to -1, 0 or 1 (by the 45-degree sectors when both axes move).
    bool snapX = false;
    bool snapY = false;
    JoystickMode mode = JoystickMode::Fixed;
    Ref<RectTransform> background;  // null: this object's rectangle
    Ref<RectTransform> handle;      // a child of the background, anchored at its centre

    glm::vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool pressed() const { return pointerId_ >= 0; }
    int pointerId() const { return pointerId_; }
    bool IsInteractable() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    bool WantsImmediateDrag() const override { return true; }

    static void Reflect(Fields<Joystick>& f) {
        f("handleRange", &Joystick::handleRange)("deadZone", &Joystick::deadZone);
        f("axisOptions", &Joystick::axisOptions)("snapX", &Joystick::snapX)("snapY",
                                                                            &Joystick::snapY);
        f("mode", &Joystick::mode)("background", &Joystick::background)("handle",
                                                                        &Joystick::handle);
    }

  private:
    RectTransform* Background() const;
    void Track(glm::vec2 screen);
    void Release();
    void ShowBackground(bool on);
    int pointerId_ = -1;
    glm::vec2 input_{0};
};

}  // namespace eng
