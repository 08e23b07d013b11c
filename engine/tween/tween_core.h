// The state machine behind every tween: delay, loops, ease, callbacks and
// target tracking. Concrete tweens derive from it and only read their start
// values (Startup) and write their value for a phase (Apply).
#pragma once

#include <functional>
#include <memory>

#include "scene/ref.h"
#include "tween/ease.h"
#include "tween/tween.h"

namespace eng::detail {

// Where a tween is within its loops: eased and raw progress of the current
// pass (already reversed on a backward yoyo pass) and the pass index.
struct Phase {
    float eased = 0;
    float linear = 0;
    int loop = 0;
    double seconds = 0;  // linear progress in seconds, unrounded (for timelines)
};

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings (set by the factories and the handle before the tween starts).
    float duration = 0;
    float delay = 0;
    float timeScale = 1;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseCurve curve;
    bool unscaled = false;
    bool relative = false;
    bool playing = true;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    void SetTarget(const Shared* target);
    const Shared* target() const { return targetKey_; }
    bool TargetGone() const { return trackTarget_ && targetLife_.expired(); }

    // Moves the clock by `dt` seconds (times this tween's time scale).
    void Advance(double dt) { Goto(tau_ + dt * timeScale); }
    // Puts the tween at `tau` seconds from its creation (delay included).
    void Goto(double tau);
    void Kill(bool complete);
    // Stops without any callback (the target is gone).
    void KillSilently();

    bool killed() const { return killed_; }
    bool started() const { return started_; }
    bool completed() const { return completed_; }
    int completedLoops() const { return completedLoops_; }
    // Played seconds after the delay, clamped to the whole length.
    double elapsed() const;
    // One pass, and all passes after the delay (infinity for endless loops).
    double totalDuration() const;
    // The delay plus all passes: the span a sequence gives this tween.
    double span() const { return delay + totalDuration(); }

    // Owned by a sequence: the system leaves its clock to the sequence.
    bool nested = false;

    // Drops the callbacks (and what they captured) once the tween is over.
    virtual void ReleaseCallbacks();

  protected:
    virtual void Startup() {}
    virtual void Apply(const Phase& phase) = 0;
    virtual void OnKilled(bool /*silently*/) {}
    // Progress counted over loops for incremental tweens (2.5 = half into the third pass).
    float Progress(const Phase& ph) const {
        return loopType == LoopType::Incremental ? float(ph.loop) + ph.eased : ph.eased;
    }

  private:
    float EaseAt(float p) const { return curve ? curve(p) : Evaluate(ease, p); }
    void ApplyPass(int loop, double p);
    void StartIfNeeded();
    // Runs a callback that may replace itself or kill this tween.
    void Fire(std::function<void()>& slot);

    const Shared* targetKey_ = nullptr;
    std::weak_ptr<const Shared> targetLife_;
    bool trackTarget_ = false;

    double tau_ = 0;
    int completedLoops_ = 0;
    int currentLoop_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
};

}  // namespace eng::detail
