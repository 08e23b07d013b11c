/*
 * Owns the list of running tween cores and advances each eligible one once per frame. Add puts a
 * core on the list and returns a handle to it; Run moves the clocks, then removes finished cores
 * and those taken over by a sequence. Killing only marks a core, so the list does not shrink while
 * Run walks it. Lookups and bulk kills skip killed and nested cores, as a sequence answers for its
 * own children.
 */
#include "tween/tween_system.h"

#include <algorithm>

#include "tween/tween_core.h"

namespace eng {

namespace {

// A tween that only waits: its end is the call.
class WaitCore final : public detail::TweenCore {
  protected:
    void Apply(const detail::Phase&) override {}
};

}  // namespace

TweenSystem& TweenSystem::Install(World& world) {
    // Calling this again returns the system already installed, so it is not registered twice.
    if (auto* s = world.Get<TweenSystem>()) return *s;
    auto& s = world.Add<TweenSystem>(std::make_shared<TweenSystem>(world));
    world.AddSystem(SystemKind::Tweens, &s);
    return s;
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core, float duration) {
    if (!core) return {};
    core->duration = duration > 0 ? duration : 0;
    // This overwrites any ease set on the core beforehand, so a caller sets its own ease on the
    // returned handle. Sequences keep the ease they came with.
    if (!dynamic_cast<detail::SequenceCore*>(core.get())) core->ease = defaultEase;
    list_.push_back(core);
    return Tween(std::move(core));
}

Tween TweenSystem::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return Value<float>(from, to, duration, [fn = std::move(onValue)](const float& v) {
        if (fn) fn(v);
    });
}

Tween TweenSystem::DelayedCall(float delay, std::function<void()> fn, bool unscaled) {
    // The wait is the tween's duration, not its delay field. With 0 the call still waits for the
    // first step rather than running here, and completing the handle early runs it at once.
    Tween t = Add(std::make_shared<WaitCore>(), delay);
    t.SetEase(Ease::Linear).SetUpdate(unscaled).OnComplete(std::move(fn));
    return t;
}

Sequence TweenSystem::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The returned handle can be dropped, since the list keeps the core alive.
    Add(core, 0);
    return Sequence(std::move(core));
}

std::vector<std::shared_ptr<detail::TweenCore>> TweenSystem::Matching(const Shared* target) const {
    std::vector<std::shared_ptr<detail::TweenCore>> out;
    // Without this test, null would match every tween that has no target.
    if (!target) return out;
    for (auto& c : list_)
        if (!c->killed() && !c->nested && c->target() == target) out.push_back(c);
    return out;
}

int TweenSystem::KillTweensOf(const Shared* target, bool complete) {
    // A snapshot: completing one may start or kill others.
    auto found = Matching(target);
    int n = 0;
    for (auto& c : found) {
        // Checked again because a callback of an earlier Kill may have ended this one or put it in
        // a sequence; the count covers only kills made here.
        if (c->killed() || c->nested) continue;
        c->Kill(complete);
        ++n;
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    // A copy, as callbacks may add tweens and so reallocate list_.
    auto all = list_;
    int n = 0;
    for (auto& c : all) {
        if (c->killed() || c->nested) continue;
        c->Kill(complete);
        ++n;
    }
    return n;
}

bool TweenSystem::IsTweening(const Shared* target) const {
    if (!target) return false;
    // Targets are compared by address, and a new object may reuse the address of a destroyed one;
    // TargetGone rules out such stale matches. Paused tweens still count.
    return std::any_of(list_.begin(), list_.end(), [&](const auto& c) {
        return !c->killed() && !c->nested && c->target() == target && !c->TargetGone();
    });
}

size_t TweenSystem::activeCount() const {
    return size_t(std::count_if(list_.begin(), list_.end(), [](const auto& c) {
        return !c->killed() && !c->nested && !c->TargetGone();
    }));
}

std::uint32_t TweenSystem::NextSeed() {
    return static_cast<std::uint32_t>(world_.rng()());
}

void TweenSystem::Run(Stage, World& world) {
    // A callback that calls Run again is turned away, because the inner call would erase entries
    // while the outer loop is still indexing them.
    if (running_) return;
    running_ = true;
    const float scaled = world.time().deltaTime;
    const float real = world.time().unscaledDeltaTime;
    // Tweens added by callbacks land past `n` and first move next frame.
    const size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copied pointer keeps the core alive, and indexing stays valid if a callback's Add
        // reallocates the list.
        std::shared_ptr<detail::TweenCore> c = list_[i];
        if (c->killed() || c->nested || !c->playing) continue;
        c->Advance(c->unscaled ? real : scaled);
    }
    running_ = false;
    // Finished tweens let go of their callbacks here, outside any of them.
    std::erase_if(list_, [](const std::shared_ptr<detail::TweenCore>& c) {
        if (c->killed() && !c->nested) {
            c->ReleaseCallbacks();
            return true;
        }
        // Nested cores leave the list with their callbacks intact, as their sequence still drives
        // them.
        return c->nested;
    });
}

}  // namespace eng
