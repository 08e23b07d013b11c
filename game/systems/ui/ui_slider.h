// UISlider: a 0..1 ratio shown on a slider and as a whole percentage ("75%").
// The slider eases to the ratio; the label's digits scramble as they change.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/slider.h"
#include "ui/text.h"

class UISlider : public KSBehaviour {
    ENG_TYPE(UISlider, KSBehaviour)
  public:
    static constexpr float kSlideDuration = 0.2f;
    static constexpr float kCounterDuration = 0.25f;

    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> textPercent;
    float currentRatio = 0;

    void SetRatio(float newRatio, bool updateUI);
    void UpdateUI();
    virtual void UpdateSlider(float newRatio);
    virtual void UpdateCounter(float newRatio);

    // What the counter settles on for a ratio: r x 100 as a whole number, then "%".
    static std::string FormatPercent(float ratio);
    // The text the counter ends on (the label may still be scrambling).
    const std::string& counterText() const { return _counterText; }

    void OnDestroy() override;

    static void Reflect(eng::Fields<UISlider>& f) {
        f("slider", &UISlider::slider)("textPercent", &UISlider::textPercent)(
            "currentRatio", &UISlider::currentRatio);
    }

  private:
    eng::Tween _slide, _count;
    std::string _counterText;
};
