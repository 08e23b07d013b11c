// LifeBar: a health bar over an entity. Its fill eases to life / max and its
// percentage text is typed in after each change. Drawn in the world as a fill
// quad over a background quad, turned to face the camera; or, on the HUD, as
// an interface slider and label bound to the player.
#pragma once

#include <string>

#include "combat/damageable.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/slider.h"
#include "ui/text.h"

class LifeBar : public KSBehaviour {
    ENG_TYPE(LifeBar, KSBehaviour)
  public:
    static constexpr float kSlideDuration = 0.2f;
    static constexpr float kTypeDuration = 0.25f;

    eng::Ref<Damageable> entity;
    // The quad scaled along x by the fill (left-anchored); maybe none.
    eng::Ref<eng::Object> fill;
    // Full width of the fill quad, in its parent's units.
    float width = 1;
    bool faceCamera = true;
    // On the HUD: the slider and the label that show the bar (maybe none),
    // and the player's own health as the entity when none is set.
    eng::Ref<eng::Slider> slider;
    eng::Ref<eng::Text> textPercentLabel;
    bool followPlayer = false;

    // The slider's value, 0..1, as it is drawn now.
    float sliderValue() const { return _slider; }
    // The text being typed in, and how much of it shows now.
    const std::string& textPercent() const { return _text; }
    std::string shownText() const { return _text.substr(0, size_t(std::max(0, _shownChars))); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void UpdateLifeBar();
    // The values are not used: the bar always reads the entity.
    void UpdateLifeBar(float newLifeVal, float oldVal);
    float ComputeLifeRatio() const;
    // A percentage as the bar writes it: up to 7 significant digits, then "%".
    static std::string FormatPercent(float percent);

    static void Reflect(eng::Fields<LifeBar>& f) {
        f("entity", &LifeBar::entity)("fill", &LifeBar::fill)("width", &LifeBar::width)(
            "faceCamera", &LifeBar::faceCamera);
        f("slider", &LifeBar::slider)("textPercent", &LifeBar::textPercentLabel)(
            "followPlayer", &LifeBar::followPlayer);
    }

  private:
    void ApplyFill();

    float _slider = 1;
    std::string _text;
    int _shownChars = 0;
    eng::Tween _slide, _type;
    eng::Ref<Damageable> _listening;
};
