// Pointer events of the interface: what a component implements to receive
// presses, releases, clicks and drags from the UiSystem.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

class Object;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0};       // screen pixels, origin bottom-left
    glm::vec2 delta{0};          // screen pixels moved this frame
    glm::vec2 pressPosition{0};  // where the pointer went down
    // Screen pixels per reference pixel of the pressed element's canvas.
    float scaleFactor = 1;
    bool dragging = false;
    // Still a click: not moved further than the drag threshold since the press.
    bool eligibleForClick = true;
    Object* pressTarget = nullptr;  // the object that received the press
    Object* hitObject = nullptr;    // the raycast target under the pointer at the press

    glm::vec2 canvasDelta() const { return delta / scaleFactor; }
};

// Any component may implement this; every enabled implementer on the object
// that receives the event is called. The receiving object is the nearest one,
// from the raycast target up through its parents, with an implementer.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the pressed element without dragging past the threshold.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // True: dragging starts with the first movement instead of after the
    // threshold (sticks, sliders, swipe surfaces).
    virtual bool WantsImmediateDrag() const { return false; }
};

}  // namespace eng
