// LockIndicator: the brackets on the game screen around the current target.
// It follows the target's aim anchor (and, when the target has solid
// colliders, spans their screen rectangle), plays a short lock-on animation
// when a new target is locked, shows grey brackets over the preview target
// while the camera is dragged in lock mode (locking it, with the lock-on,
// once the finger lifts), and re-chooses the target every
// `_timeToUpdateLockTarget` seconds while the game is playing.
//
// Its two children are the brackets: the left one (child 0) anchored on the
// rectangle's left edge and the right one (child 1) on its right edge; their
// images (the bracket's own and its corner pieces) take the tints.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "camera/target_lock/i_target_lockable.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/rect_transform.h"

class TargetLockManager;
namespace eng {
class Button;
}

class LockIndicator : public KSBehaviour {
    ENG_TYPE(LockIndicator, KSBehaviour)
  public:
    static constexpr glm::vec4 kPreviewColor{0.8f, 0.8f, 0.8f, 0.4f};

    LockableRef target;
    // The brackets' resting distance out from the rectangle's edges, read
    // from the left bracket on the first frame.
    float startChildOffset = 0;
    float lockDuration = 0.2f;
    float _timeToUpdateLockTarget = 0.2f;
    float _currentTimerUpdateLockTarget = 0.2f;
    // Span the target's screen rectangle (no smaller than `minSize`, plus
    // `padding` on each side); off keeps the authored size.
    bool fitTargetBounds = true;
    glm::vec2 minSize{120, 120};
    float padding = 12;

    void SetTarget(ITargetLockable* newTarget, bool previewMode);
    void OnLockButtonPressed();
    void DisableIndicator();
    void InitAnimForChild(int childIndex);
    void UpdateTargetUIPosition();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<LockIndicator>& f) {
        f("lockDuration", &LockIndicator::lockDuration)("_timeToUpdateLockTarget",
                                                        &LockIndicator::_timeToUpdateLockTarget);
        f("fitTargetBounds", &LockIndicator::fitTargetBounds)("minSize", &LockIndicator::minSize)(
            "padding", &LockIndicator::padding);
    }

  private:
    TargetLockManager* manager();
    eng::Object* Bracket(int childIndex) const;
    void TintBracket(int childIndex, const glm::vec4& color);
    void KillBracketTweens(int childIndex);
    void SetBracketOffset(int childIndex, float offset);
    void FitToTargetBounds(ITargetLockable& t, glm::vec2 anchorLocal);
    bool FingerOnSwipeArea() const;

    bool _showingPreview = false;
    eng::Ref<eng::RectTransform> _rt;
    eng::Ref<eng::RectTransform> _parentRect;
    eng::Ref<TargetLockManager> _targetLockManager;
    eng::Ref<eng::Button> _lockButton;
};
