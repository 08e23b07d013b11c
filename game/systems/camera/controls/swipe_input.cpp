/*
 * Merges finger drags on a SwipeArea with the gamepad's right stick into one drag and one held
 * state. Finger events come through listeners added in Awake, while the stick is polled in Update,
 * so each source raises onDrag by its own path. Both paths meet in Refresh, which compares held()
 * with held_ and raises onPress or onRelease only when the answer changes.
 */
#include "camera/controls/swipe_input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input.h"
#include "scene/object.h"
#include "ui/canvas.h"

void SwipeInput::Awake() {
    KSBehaviour::Awake();
    if (!swipeArea) swipeArea = eng::RefOf(gameObject().GetComponent<eng::SwipeArea>());
    if (eng::SwipeArea* area = swipeArea.get()) {
        area->onPointerDown.AddListener([this] { Refresh(); }, this);
        area->onPointerUp.AddListener([this] { Refresh(); }, this);
        area->onDrag.AddListener(
            [this](glm::vec2 reference) {
                // The area's listener stays attached while this component is off, so the check
                // belongs here. The drag arrives in canvas reference units; the scale factor turns
                // it into screen pixels.
                if (!isActiveAndEnabled()) return;
                eng::Canvas* c = eng::RootCanvasOf(gameObject());
                onDrag.Invoke(reference * (c ? c->scaleFactor() : 1.f));
            },
            this);
        // Remembers the area actually subscribed to, so OnDestroy detaches from that one even if
        // swipeArea is pointed elsewhere later.
        listened_ = swipeArea;
    }
}

void SwipeInput::OnDestroy() {
    if (eng::SwipeArea* area = listened_.get()) {
        area->onPointerDown.RemoveListener(this);
        area->onPointerUp.RemoveListener(this);
        area->onDrag.RemoveListener(this);
    }
    KSBehaviour::OnDestroy();
}

glm::vec2 SwipeInput::ScreenSize() const {
    auto* in = world().Get<eng::Input>();
    return in ? glm::vec2(float(in->screenWidth), float(in->screenHeight)) : glm::vec2(1248, 2688);
}

glm::vec2 SwipeInput::stick() const {
    auto* in = world().Get<eng::Input>();
    if (!in || !in->gamepadConnected) return glm::vec2(0);
    glm::vec2 s = in->rightStick;
    // A non-finite reading would leave the view NaN for good.
    if (!std::isfinite(s.x) || !std::isfinite(s.y)) return glm::vec2(0);
    float mag = glm::length(s);
    if (mag <= stickDeadZone || stickDeadZone >= 1) return glm::vec2(0);
    // Rescaling avoids a jump at the edge of the dead zone: with 0.2, a push of 0.6 gives (0.6 -
    // 0.2) / 0.8 = 0.5.
    float scaled = std::min(1.f, (mag - stickDeadZone) / (1 - stickDeadZone));
    return s / mag * scaled;
}

glm::vec2 SwipeInput::StickDragScreen() const {
    // Real time, like a finger: a slowed game still turns at the same rate.
    return stick() * stickSpeed * ScreenSize() * world().time().unscaledDeltaTime;
}

bool SwipeInput::fingerHeld() const {
    eng::SwipeArea* a = swipeArea.get();
    return a && a->pressed();
}

bool SwipeInput::held() const {
    if (!isActiveAndEnabled()) return false;
    return fingerHeld() || stick() != glm::vec2(0);
}

glm::vec2 SwipeInput::dragScreen() const {
    if (!isActiveAndEnabled()) return glm::vec2(0);
    glm::vec2 d = StickDragScreen();
    if (eng::SwipeArea* a = swipeArea.get()) d += a->dragDeltaScreen();
    return std::isfinite(d.x) && std::isfinite(d.y) ? d : glm::vec2(0);
}

glm::vec2 SwipeInput::dragFraction() const {
    return dragScreen() / ScreenSize();
}

void SwipeInput::Refresh() {
    const bool now = held();
    if (now == held_) return;
    held_ = now;
    if (now)
        onPress.Invoke();
    else
        onRelease.Invoke();
}

void SwipeInput::Update() {
    // Refresh goes first so that onPress precedes the stick's first onDrag. Only the stick's share
    // is sent here, as the listener has already passed on the finger's.
    Refresh();
    glm::vec2 d = StickDragScreen();
    if (d != glm::vec2(0)) onDrag.Invoke(d);
}

// Closes an open hold, so listeners get a release for their press. If the input is still held
// after re-enabling, the next Refresh raises onPress again.
void SwipeInput::OnDisable() {
    if (!held_) return;
    held_ = false;
    onRelease.Invoke();
}
