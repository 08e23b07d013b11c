/*
 * Runs the clock of a tween. Goto takes an absolute time, turns it into a pass index and a
 * progress within that pass, lets the subclass write the value through ApplyPass, and then fires
 * the callbacks. On a normal run these come as onStart, onUpdate, onStepComplete, onComplete and
 * onKill. Any callback may kill the tween, so killed_ is tested again after each one before work
 * goes on.
 */
#include "tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::detail {

void TweenCore::SetTarget(const Shared* target) {
    // The raw pointer serves as an identity for lookups and is kept even when the target's
    // lifetime cannot be tracked; TargetGone then stays false.
    targetKey_ = target;
    targetLife_.reset();
    trackTarget_ = false;
    if (!target) return;
    // Only things owned through a shared_ptr can be seen to go away.
    auto life = target->weak_from_this();
    if (!life.expired()) {
        targetLife_ = life;
        trackTarget_ = true;
    }
}

double TweenCore::totalDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(duration) * loops;
}

double TweenCore::elapsed() const {
    return std::clamp(tau_ - delay, 0.0, totalDuration());
}

void TweenCore::Fire(std::function<void()>& slot) {
    if (!slot) return;
    // The callback runs from a local, so replacing the slot does not destroy the function being
    // executed. Afterwards it is put back unless a new one was set. Meanwhile the slot is empty,
    // so a re-entrant Fire on it does nothing.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

void TweenCore::StartIfNeeded() {
    if (started_) return;
    // Set before Startup and onStart, so a Goto made from within them does not start the tween
    // twice.
    started_ = true;
    Startup();
    if (!killed_) Fire(onStart);
}

void TweenCore::ApplyPass(int loop, double p) {
    currentLoop_ = loop;
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // The ease is applied to the reversed progress, so the way back retraces the same curve: 0.25
    // into pass 1 is drawn as 0.75.
    const double linear = backwards ? 1 - p : p;
    Apply(Phase{EaseAt(float(linear)), float(linear), loop, linear * duration});
}

void TweenCore::Goto(double tau) {
    if (killed_) return;
    if (TargetGone()) {
        KillSilently();
        return;
    }
    tau_ = std::max(0.0, tau);
    double t = tau_ - delay;
    if (t < 0) {
        // A sequence rewinding past this tween's start puts it back at its start.
        if (started_) {
            ApplyPass(0, 0);
            completedLoops_ = 0;
            completed_ = false;
        }
        return;
    }
    StartIfNeeded();
    if (killed_) return;

    int loop = 0;
    double p = 1;
    bool done = false;
    if (duration <= 0) {
        // A tween without length finishes on its first step unless it is endless, in which case it
        // stays at p = 1 in pass 0.
        done = loops >= 0;
        loop = done ? std::max(loops, 1) - 1 : 0;
    } else if (loops < 0) {
        // Capped so that a tween left running for days keeps a valid pass index.
        double passes = std::min(std::floor(t / duration), 1e9);
        loop = int(passes);
        p = std::clamp((t - passes * duration) / duration, 0.0, 1.0);
    } else {
        const double full = double(duration) * loops;
        if (t >= full) {
            t = full;
            done = true;
        }
        // At the very end the division points one pass too far. With duration 2, 3 loops and t = 6
        // it gives 3; the cap makes it 2, and p becomes (6 - 4) / 2 = 1, the end of the last pass.
        loop = std::min(int(t / duration), loops - 1);
        p = std::clamp((t - double(loop) * duration) / duration, 0.0, 1.0);
    }
    const int passed = done ? loops : loop;

    ApplyPass(loop, p);
    if (killed_) return;
    Fire(onUpdate);
    if (killed_) return;
    // Going back lowers the count, so those passes report their completion again when replayed.
    if (passed < completedLoops_) completedLoops_ = passed;
    // One long step may cross several passes; the value is written once, but onStepComplete fires
    // for each pass.
    while (completedLoops_ < passed) {
        ++completedLoops_;
        Fire(onStepComplete);
        if (killed_) return;
    }
    if (!done) {
        completed_ = false;
        return;
    }
    if (completed_) return;
    completed_ = true;
    Fire(onComplete);
    if (killed_) return;
    // A nested tween stays alive, so its sequence can still rewind it.
    if (!nested) Kill(false);
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete && !completed_) {
        if (TargetGone()) {
            KillSilently();
            return;
        }
        if (loops >= 0) {
            Goto(delay + totalDuration());
        } else {
            StartIfNeeded();
            if (killed_) return;
            // An endless tween has no final time, so its current pass is run to the end; on a
            // backward yoyo pass that is the start value.
            ApplyPass(currentLoop_, 1);
            if (killed_) return;
            Fire(onUpdate);
            if (killed_) return;
            completed_ = true;
            Fire(onComplete);
        }
        // For a tween that is not nested, Goto has normally killed it already, with onKill fired.
        if (killed_) return;
    }
    // Set before the callback, so calling Kill from onKill returns at once.
    killed_ = true;
    OnKilled(false);
    Fire(onKill);
}

void TweenCore::KillSilently() {
    if (killed_) return;
    killed_ = true;
    OnKilled(true);
}

void TweenCore::ReleaseCallbacks() {
    // A callback that captured a handle to its own tween forms a reference cycle, which clearing
    // the slots breaks.
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    curve = nullptr;
}

}  // namespace eng::detail
