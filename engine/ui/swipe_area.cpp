/*
 * Tracks one pointer and sums its movement per frame. Each sum is stamped with the frame it
 * belongs to, so readers get zero once the frame moves on and no per-frame reset is needed.
 */
#include "ui/swipe_area.h"

#include "scene/world.h"

namespace eng {

glm::vec2 SwipeArea::dragDelta() const {
    return deltaFrame_ == world().time().frameCount ? delta_ : glm::vec2(0);
}

glm::vec2 SwipeArea::dragDeltaScreen() const {
    return deltaFrame_ == world().time().frameCount ? deltaScreen_ : glm::vec2(0);
}

void SwipeArea::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ >= 0) return;
    pointerId_ = e.pointerId;
    position_ = e.position;
    onPointerDown.Invoke();
}

void SwipeArea::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = -1;
    onPointerUp.Invoke();
}

void SwipeArea::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    long long frame = world().time().frameCount;
    // Several drag events can arrive in one frame; just the first clears the sums.
    if (deltaFrame_ != frame) {
        delta_ = deltaScreen_ = glm::vec2(0);
        deltaFrame_ = frame;
    }
    delta_ += e.canvasDelta();
    deltaScreen_ += e.delta;
    position_ = e.position;
    onDrag.Invoke(e.canvasDelta());
}

// Ends a press in progress, so listeners get a matching onPointerUp. The id is cleared first,
// making pressed() false inside the handlers.
void SwipeArea::OnDisable() {
    if (pointerId_ < 0) return;
    pointerId_ = -1;
    deltaFrame_ = -1;
    onPointerUp.Invoke();
}

}  // namespace eng
