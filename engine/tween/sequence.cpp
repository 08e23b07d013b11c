/*
 * Plays a list of tweens and callbacks by moving a playhead. Apply turns the phase it is given
 * into a position in seconds, and DriveTo carries local_ there, sending the parts it touches to
 * their own local time and firing callbacks on the way. The Sequence methods only add items or
 * length, and do nothing without a core.
 */
#include "tween/sequence.h"

#include <algorithm>

namespace eng {

namespace detail {

SequenceCore::SequenceCore() {
    // A timeline plays at its own pace; its parts carry their eases.
    ease = Ease::Linear;
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->nested || tween->killed() || tween->started())
        return false;
    tween->nested = true;
    // An endless part would make an endless timeline: it plays one pass.
    if (tween->loops < 0) tween->loops = 1;
    items_.push_back(Item{std::max(0.0, at), tween, nullptr, false});
    // Join reads this. After a 1 s and a 0.5 s tween are appended, it is 1 and duration is 1.5;
    // joining a 2 s tween starts it at 1 and grows duration to 3.
    lastStart_ = std::max(0.0, at);
    Grow(lastStart_ + tween->span());
    return true;
}

void SequenceCore::PlaceCallback(double at, std::function<void()> fn) {
    at = std::max(0.0, at);
    items_.push_back(Item{at, nullptr, std::move(fn), false});
    Grow(at);
}

void SequenceCore::DriveTo(double s) {
    if (s >= local_) {
        const size_t n = items_.size();
        for (size_t i = 0; i < n && !killed(); ++i) {
            Item& it = items_[i];
            if (it.tween) {
                // Parts outside the stretch from local_ to s are skipped, but one that ended
                // inside it still gets its last step: a part at 1 with span 0.5, driven from 1.2
                // to 2, goes to 0.5.
                if (it.at > s || it.at + it.tween->span() < local_) continue;
                auto t = it.tween;
                t->Goto(std::clamp(s - it.at, 0.0, t->span()));
            } else if (!it.fired && it.at <= s) {
                // Set before the call, since adding an item there can reallocate items_ and leave
                // `it` dangling.
                it.fired = true;
                auto fn = it.fn;  // the callback may add to this sequence
                if (fn) fn();
            }
        }
    } else {
        // Rewinds in reverse order, so where parts share a target the first placed writes last.
        for (size_t i = items_.size(); i-- > 0 && !killed();) {
            Item& it = items_[i];
            if (it.tween) {
                if (it.at > local_ || it.at + it.tween->span() < s) continue;
                auto t = it.tween;
                t->Goto(std::clamp(s - it.at, 0.0, t->span()));
            } else if (it.at >= s) {
                it.fired = false;
            }
        }
    }
    local_ = s;
}

void SequenceCore::Apply(const Phase& phase) {
    // Linear timelines use the exact clock, so parts start on their frame.
    const bool exact = ease == Ease::Linear && !curve;
    // Easing may overshoot: 1.1 on a 2 s timeline gives 2.2, held at 2.
    const double s =
        std::clamp(exact ? phase.seconds : double(phase.eased) * duration, 0.0, double(duration));
    if (phase.loop != lastLoop_ && loopType != LoopType::Yoyo) {
        // A new pass of a restarting timeline: finish the old one, rewind, replay.
        DriveTo(duration);
        DriveTo(0);
        // On a zero-length timeline DriveTo(0) takes the forward branch and re-arms nothing, so
        // the flags are cleared here.
        for (auto& it : items_) it.fired = false;
    }
    lastLoop_ = phase.loop;
    if (!killed()) DriveTo(s);
}

void SequenceCore::OnKilled(bool silently) {
    for (auto& it : items_) {
        if (!it.tween) continue;
        if (silently)
            it.tween->KillSilently();
        else
            it.tween->Kill(false);
    }
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (auto& it : items_)
        if (it.tween) it.tween->ReleaseCallbacks();
    items_.clear();
}

}  // namespace detail

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = seq()) s->Place(s->duration, tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = seq()) s->Place(s->lastStart(), tween.core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* s = seq()) s->Place(atSeconds, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is not an item, just added length; the next Append starts after it.
    if (auto* s = seq(); s && seconds > 0) s->Extend(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = seq()) s->PlaceCallback(s->duration, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (auto* s = seq()) s->PlaceCallback(atSeconds, std::move(fn));
    return *this;
}

}  // namespace eng
