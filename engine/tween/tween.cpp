/*
 * Implements the handle as a thin layer over a shared TweenCore. Setters write straight into the
 * core's fields and return the handle for chaining, and queries read the core's clock and flags.
 * Copies of a handle share one core, so a change through one shows in all of them. An empty handle
 * skips every write and answers with zero, false or null.
 */
#include "tween/tween.h"

#include "tween/tween_core.h"

namespace eng {

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        // EaseAt prefers a curve when one is set, so an old curve would hide the new ease.
        core_->curve = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(EaseCurve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count becomes -1, the endless form, and 0 becomes a single pass.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    // The scale is not clamped: 0 freezes the clock, and a negative value runs it back until Goto
    // stops it at 0.
    if (core_) core_->timeScale = scale;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // The rotation and jump cores read this only in Startup, so for them it has to be set before
    // the first step.
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Shared* target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // Keep the core alive through its callbacks even if they drop this handle.
    if (auto keep = core_) keep->Kill(complete);
}

void Tween::Pause() {
    // Only the system's frame loop looks at this flag, so a paused tween can still be killed or
    // completed.
    if (core_) core_->playing = false;
}
void Tween::Play() {
    if (core_) core_->playing = true;
}
void Tween::TogglePause() {
    if (core_) core_->playing = !core_->playing;
}

bool Tween::IsActive() const {
    return core_ && !core_->killed();
}
bool Tween::IsPlaying() const {
    return IsActive() && core_->playing;
}
bool Tween::IsComplete() const {
    return core_ && core_->completed();
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    double e = core_->elapsed();
    if (includeLoops || core_->duration <= 0) return float(e);
    if (core_->completed()) return core_->duration;
    // With a duration of 2 and 5 seconds played, two loops are complete and 1 second of the third
    // remains. The completed case returns earlier, as this subtraction would give 0 at the very
    // end.
    return float(e - double(core_->completedLoops()) * core_->duration);
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    return includeLoops ? float(core_->totalDuration()) : core_->duration;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    float d = Duration(includeLoops);
    // A zero length has no ratio, so the result is 1 or 0 by completion. Over all loops an endless
    // tween has infinite length and yields 0.
    if (!core_ || d <= 0) return IsComplete() ? 1.f : 0.f;
    return Elapsed(includeLoops) / d;
}

int Tween::CompletedLoops() const {
    return core_ ? core_->completedLoops() : 0;
}
int Tween::Loops() const {
    return core_ ? core_->loops : 0;
}
float Tween::Delay() const {
    return core_ ? core_->delay : 0;
}
const Shared* Tween::target() const {
    return core_ ? core_->target() : nullptr;
}

}  // namespace eng
