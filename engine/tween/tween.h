// Tween: a small value handle on one running tween of the TweenSystem. A
// default-constructed or finished handle is inert: every call on it is a
// no-op, so callers can keep a handle around and Kill it without checks.
// The setters return the handle, for chains like
//   DOMove(obj, p, 0.35f).SetEase(Ease::OutBack).OnComplete([] { ... });
#pragma once

#include <functional>
#include <memory>

#include "scene/ref.h"
#include "tween/ease.h"

namespace eng {

// What a tween does when one loop ends: start again from the start, play
// backwards, or start again from where it ended (adding the change again).
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
class TweenCore;
}

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetEase(EaseCurve curve);
    // `loops` passes in all (-1: forever). A delay runs once, before the first.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Real time (ignores the time scale) when `unscaled` is true.
    Tween& SetUpdate(bool unscaled = true);
    // This tween's own speed factor.
    Tween& SetTimeScale(float scale);
    // The end value counts from the start value (end = start + end).
    Tween& SetRelative(bool relative = true);
    // The tween stops silently (no callbacks at all) once its target is gone;
    // KillTweensOf(target) finds it. Transform tweens target their object.
    Tween& SetTarget(const Shared* target);
    template <class T>
    Tween& SetTarget(const Ref<T>& target) {
        return SetTarget(static_cast<const Shared*>(target.get()));
    }

    Tween& OnStart(std::function<void()> fn);         // after the delay, once
    Tween& OnUpdate(std::function<void()> fn);        // every step, after the value is set
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop
    Tween& OnKill(std::function<void()> fn);          // when it stops, finished or not

    // Stops the tween. With `complete` it first jumps to its end value and
    // runs OnComplete (an endless loop ends its current pass).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    void TogglePause();

    // Not yet killed (nor finished: finished tweens are killed).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended, over all loops or in the current one.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    const Shared* target() const;

    bool operator==(const Tween& o) const { return core_ == o.core_; }
    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

  protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace eng
