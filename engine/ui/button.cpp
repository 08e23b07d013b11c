/*
 * Turns pointer events into button state and events, and fades the graphic's tint to match. The
 * pointer handlers change only the pressed flag; LateUpdate compares the tint that state calls for
 * with the current fade target and starts a new fade when they differ.
 */
#include "ui/button.h"

#include <algorithm>

#include "scene/object.h"
#include "scene/world.h"
#include "ui/canvas.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return FirstUiTagged<Graphic>(gameObject(), kUiGraphicTag);
}

glm::vec4 Button::TargetTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
    onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    onPointerUp.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnEnable() {
    fadeTo_ = fadeFrom_ = TargetTint();
    fadeT_ = 1;
    if (Graphic* g = graphic()) g->tint = fadeTo_;
}

void Button::OnDisable() {
    // A button disabled while held must not come back looking pressed, since OnEnable takes its
    // tint from this flag.
    pressed_ = false;
    if (Graphic* g = graphic()) g->tint = glm::vec4(1);
}

void Button::LateUpdate() {
    Graphic* g = graphic();
    if (!g) return;
    glm::vec4 want = TargetTint();
    if (want != fadeTo_) {
        // Starting from the tint now shown avoids a jump when the state changes mid-fade.
        fadeFrom_ = g->tint;
        fadeTo_ = want;
        fadeT_ = 0;
    }
    float dt = world().time().unscaledDeltaTime;
    fadeT_ = fadeDuration > 0 ? std::min(1.f, fadeT_ + dt / fadeDuration) : 1.f;
    g->tint = fadeT_ >= 1 ? fadeTo_ : fadeFrom_ + (fadeTo_ - fadeFrom_) * fadeT_;
}

}  // namespace eng
