/*
 * Shows one ratio in two ways, as a slider position and as a percentage label, each moved by its
 * own tween. A new value kills the tween before it, so quick changes do not pile up. Either widget
 * may be absent, and the other still updates.
 */
#include "ui/ui_slider.h"

#include <cmath>

#include "tween/text_tween.h"
#include "tween/tween_system.h"

// The ratio is not clamped: 0.125 gives 12.5 and so "13%", while 1.5 gives "150%".
std::string UISlider::FormatPercent(float ratio) {
    // "0" rounds half away from zero, as the label format does.
    return std::to_string(long(std::lround(double(ratio) * 100.0))) + "%";
}

void UISlider::SetRatio(float newRatio, bool updateUI) {
    currentRatio = newRatio;
    // With updateUI false the ratio is only stored; the widgets keep their old values until
    // UpdateUI is called.
    if (!updateUI) return;
    UpdateSlider(newRatio);
    UpdateCounter(newRatio);
}

void UISlider::UpdateUI() {
    UpdateSlider(currentRatio);
    UpdateCounter(currentRatio);
}

void UISlider::UpdateSlider(float newRatio) {
    eng::Slider* s = slider.get();
    if (!s) return;
    _slide.Kill();
    // Starts from the slider's present value, so a change made in mid-slide carries on from there
    // without a jump.
    _slide = eng::TweenSystem::Install(world())
                 .Float(s->value(), newRatio, kSlideDuration,
                        [ref = slider](float v) {
                            // The reference is looked up at each step, since the slider may be
                            // destroyed while the tween runs.
                            if (eng::Slider* live = ref.get()) live->setValue(v);
                        })
                 .SetTarget(this);
}

void UISlider::UpdateCounter(float newRatio) {
    // Stored before the label is checked, so counterText() is right even when there is no label.
    _counterText = FormatPercent(newRatio);
    eng::Text* t = textPercent.get();
    if (!t) return;
    t->richText = false;
    _count.Kill();
    _count = eng::DOText(
                 world(), this,
                 [ref = textPercent](const std::string& s) {
                     if (eng::Text* live = ref.get()) live->text = s;
                 },
                 _counterText, kCounterDuration, eng::ScrambleMode::Numerals)
                 .SetTarget(this);
}

void UISlider::OnDestroy() {
    _slide.Kill();
    _count.Kill();
    KSBehaviour::OnDestroy();
}
