// TutoFingerClick: a finger that taps a button on screen, over and over while
// the hint is enabled: it tilts, comes back, and a tap mark flashes.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "tween/sequence.h"

class TutoFingerClick : public KSBehaviour {
    ENG_TYPE(TutoFingerClick, KSBehaviour)
  public:
    static constexpr float kTiltDuration = 0.4f;
    static constexpr float kTapPause = 0.2f;

    eng::Ref<eng::Object> _finger;
    eng::Ref<eng::Object> _click;
    // The finger's tilt about the screen axis, degrees.
    float _angleMax = -20;

    bool IsAnimating() const { return _tap.IsPlaying(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<TutoFingerClick>& f) {
        f("_finger", &TutoFingerClick::_finger)("_click", &TutoFingerClick::_click)(
            "_angleMax", &TutoFingerClick::_angleMax);
    }

  private:
    void Stop();
    void AppendTap(eng::Sequence& s, eng::Object& finger);
    void ShowClick(bool shown);
    eng::Sequence _tap;
};
