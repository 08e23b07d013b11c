// SwipeArea: an invisible surface, usually stretched over the whole screen
// beneath the other controls, that reports how far a finger dragged on it
// this frame. With several fingers it follows the first one that went down
// on it until that one lifts.
#pragma once

#include <glm/vec2.hpp>

#include "events/event.h"
#include "ui/graphic.h"
#include "ui/pointer_events.h"

namespace eng {

class SwipeArea : public Graphic, public IPointerHandler {
    ENG_TYPE(SwipeArea, Graphic)
  public:
    // This frame's drag in reference pixels and in screen pixels (zero on
    // frames without movement).
    glm::vec2 dragDelta() const;
    glm::vec2 dragDeltaScreen() const;
    // A finger is down on the area.
    bool pressed() const { return pointerId_ >= 0; }
    int pointerId() const { return pointerId_; }
    glm::vec2 pointerPosition() const { return position_; }  // screen pixels

    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<glm::vec2> onDrag;  // reference pixels, after every drag

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool WantsImmediateDrag() const override { return true; }
    void OnDisable() override;

  private:
    int pointerId_ = -1;
    glm::vec2 position_{0};
    glm::vec2 delta_{0}, deltaScreen_{0};
    long long deltaFrame_ = -1;
};

}  // namespace eng
