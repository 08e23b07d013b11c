/*
 * Keeps timed callbacks and frame steps in list_ and walks it once per Run, calling those due by
 * the clock it was given. What is added during a walk waits in added_ and joins list_ afterwards,
 * so the walk's indices and references stay valid. Stopping just marks an entry dead; erasing
 * waits until no walk is in progress.
 */
#include "time/routines.h"

#include <algorithm>

#include "scene/component.h"
#include "scene/object.h"

namespace eng {

RoutineId Routines::Add(Routine r) {
    // Ids count up from 1, so 0 is not handed out.
    r.id = ++next_;
    r.startFrame = time_.frameCount;
    RoutineId id = r.id;
    (running_ ? added_ : list_).push_back(std::move(r));
    return id;
}

Routines::Routine Routines::Make(Component* owner, Routine::Kind kind) {
    Routine r{};
    r.owner = RefOf(owner);
    // Tells a routine that never had an owner from one whose owner is gone; Run ends only the
    // second.
    r.hasOwner = owner != nullptr;
    r.ownerRaw = owner;
    r.kind = kind;
    return r;
}

RoutineId Routines::Invoke(Component* owner, float delay, std::function<void()> fn, bool unscaled) {
    return AddTimed(owner, Routine::Delay, delay, 0, std::move(fn), unscaled);
}

RoutineId Routines::InvokeRepeating(Component* owner, float delay, float rate,
                                    std::function<void()> fn, bool unscaled) {
    return AddTimed(owner, Routine::Repeat, delay, rate, std::move(fn), unscaled);
}

RoutineId Routines::AddTimed(Component* owner, Routine::Kind kind, float delay, float rate,
                             std::function<void()> fn, bool unscaled) {
    Routine r = Make(owner, kind);
    r.unscaled = unscaled;
    r.wakeAt = (unscaled ? time_.unscaledTime : time_.time) + delay;
    r.rate = rate;
    r.fn = std::move(fn);
    return Add(std::move(r));
}

RoutineId Routines::StartFrames(Component* owner, std::function<bool()> step) {
    Routine r = Make(owner, Routine::Frames);
    r.step = std::move(step);
    return Add(std::move(r));
}

void Routines::Stop(RoutineId id) {
    for (auto* v : {&list_, &added_})
        for (auto& r : *v)
            if (r.id == id) r.dead = true;
    // added_ needs no sweep here: outside a walk it is empty.
    if (!running_) std::erase_if(list_, [](const Routine& r) { return r.dead; });
}

void Routines::StopAll(const Component* owner) {
    // Ownerless routines store a null ownerRaw, so a null argument would otherwise stop all of
    // them.
    if (!owner) return;
    for (auto* v : {&list_, &added_})
        for (auto& r : *v)
            if (r.ownerRaw == owner) r.dead = true;
    if (!running_) std::erase_if(list_, [](const Routine& r) { return r.dead; });
}

bool Routines::Running(RoutineId id) const {
    for (auto* v : {&list_, &added_})
        for (auto& r : *v)
            if (r.id == id && !r.dead) return true;
    return false;
}

void Routines::Run() {
    running_ = true;
    for (size_t i = 0; i < list_.size(); ++i) {
        Routine& r = list_[i];
        if (r.dead) continue;
        if (r.hasOwner) {
            Component* c = r.owner.get();
            // Deactivation ends the routine for good; activating the object again does not resume
            // it.
            if (!c || c->destroying() || !c->gameObject().activeInHierarchy()) {
                r.dead = true;
                continue;
            }
        }
        if (time_.frameCount <= r.startFrame) continue;
        if (r.kind == Routine::Frames) {
            // Copy: the step may start routines (list_ does not grow while running).
            auto step = r.step;
            bool more = step();
            if (!more) list_[i].dead = true;
            continue;
        }
        float now = r.unscaled ? time_.unscaledTime : time_.time;
        if (now < r.wakeAt) continue;
        auto fn = r.fn;
        if (r.kind == Routine::Delay) {
            // Marked before the call, so Running(id) is already false inside fn.
            r.dead = true;
            fn();
        } else {
            fn();
            Routine& again = list_[i];
            if (!again.dead) {
                // Counts from now, not from the old wakeAt: with rate 0.5, due at 2.0 but run at
                // 2.1, the next call is due at 2.6.
                again.wakeAt = (again.unscaled ? time_.unscaledTime : time_.time) + again.rate;
                // With the frame check above, this holds the routine to one call per frame even at
                // a rate of 0.
                again.startFrame = time_.frameCount;
            }
        }
    }
    running_ = false;
    std::erase_if(list_, [](const Routine& r) { return r.dead; });
    for (auto& r : added_) list_.push_back(std::move(r));
    added_.clear();
}

}  // namespace eng
