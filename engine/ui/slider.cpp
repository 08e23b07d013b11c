/*
 * Turns a pointer position into a clamped value and the value into anchor positions. A press or
 * drag becomes a 0..1 fraction along one axis, passes through setNormalizedValue into setValue,
 * and is stored in value_, from which UpdateVisuals derives the fill and handle. Direction is
 * applied once on the way in and once on the way out, so value_ itself never depends on it.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cmath>

#include "scene/object.h"
#include "ui/canvas.h"
#include "ui/image.h"

namespace eng {

namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

// Sorting the bounds first keeps std::clamp defined when minValue is above maxValue.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

// The comparison uses the clamped value, so dragging on past an end raises no further events. The
// value and visuals are updated first, so handlers see the new state.
void Slider::setValue(float v) {
    float nv = Clamp(v);
    bool changed = nv != value_;
    value_ = nv;
    UpdateVisuals();
    if (changed) onValueChanged.Invoke(value_);
}

// Equal bounds would divide by zero, hence the early 0. Swapped bounds still work: from 10 to 0, a
// value of 4 gives -6 / -10 = 0.6.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

bool Slider::IsInteractable() const {
    return interactable && GroupsAllowInteraction(gameObject());
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool rev = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        auto* img = fill->gameObject().GetComponent<Image>();
        if (img && img->fillMethod != FillMethod::None) {
            img->fillAmount = n;
        } else {
            // At n = 0.25 a reversed fill spans anchors 0.75 to 1, growing from the far end.
            fill->anchorMin[axis] = rev ? 1 - n : 0;
            fill->anchorMax[axis] = rev ? 1 : n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = rev ? 1 - n : n;
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    const RectTransform* area = nullptr;
    for (RectTransform* r : {handleRect.get(), fillRect.get()})
        if (r && r->gameObject().parent())
            if ((area = r->gameObject().parent()->GetComponent<RectTransform>())) break;
    if (!area) area = gameObject().GetComponent<RectTransform>();
    if (!area) return;
    glm::vec2 local;
    if (!area->ScreenToLocal(screen, local)) return;
    UiRect r = area->rect();
    const int axis = AxisOf(direction);
    if (r.size[axis] <= 0) return;
    float n = std::clamp((local[axis] - r.min[axis]) / r.size[axis], 0.f, 1.f);
    setNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace eng
