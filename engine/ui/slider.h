// Slider: a value between a minimum and a maximum, shown by a fill and a
// handle and set by pressing or dragging along the slider.
#pragma once

#include "events/event.h"
#include "scene/component.h"
#include "scene/ref_fields.h"
#include "ui/pointer_events.h"
#include "ui/rect_transform.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerHandler {
    ENG_TYPE(Slider, Component)
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    // The fill stretches from the start to the value (an Image with a fill
    // method gets its fillAmount set instead); the handle's anchors sit on
    // the value. Pointer positions map along the handle's parent (else the
    // fill's parent, else the slider itself).
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    // Raised when the value changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * n); }
    bool IsInteractable() const;

    void Awake() override { UpdateVisuals(); }
    void OnEnable() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    bool WantsImmediateDrag() const override { return true; }

    // Moves the fill and the handle to the value.
    void UpdateVisuals();

    static void Reflect(Fields<Slider>& f) {
        f("minValue", &Slider::minValue)("maxValue", &Slider::maxValue)("value", &Slider::value_);
        f("wholeNumbers", &Slider::wholeNumbers)("interactable", &Slider::interactable);
        f("direction", &Slider::direction)("fillRect", &Slider::fillRect)("handleRect",
                                                                          &Slider::handleRect);
    }

  private:
    float Clamp(float v) const;
    void SetFromPointer(glm::vec2 screen);
    float value_ = 0;
};

}  // namespace eng
