/*
 * Keeps one bit per press source and raises an event only when the mask leaves zero or returns to
 * it.
 */
#include "camera/controls/button_event_handler.h"

#include "scene/object.h"

void ButtonEventHandler::Awake() {
    KSBehaviour::Awake();
    btn = eng::RefOf(gameObject().GetComponent<eng::Button>());
}

void ButtonEventHandler::Press(PressSource source) {
    const bool first = sources_ == 0;
    sources_ |= std::uint8_t(source);
    if (first) onPointerDown.Invoke();
}

void ButtonEventHandler::Release(PressSource source) {
    if (!heldBy(source)) return;
    // With Pointer (1) and Keyboard (2) held the mask is 3; releasing Pointer leaves 2, so no
    // event is raised yet.
    sources_ &= std::uint8_t(~std::uint8_t(source));
    if (sources_ == 0) onPointerUp.Invoke();
}

void ButtonEventHandler::OnDisable() {
    if (sources_ == 0) return;
    // Cleared before the event, so a listener that asks held() already gets false.
    sources_ = 0;
    onPointerUp.Invoke();
}
