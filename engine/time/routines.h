// Routines: delayed and repeated callbacks and frame-by-frame steps, resumed by
// the frame loop after the per-frame updates. Each belongs to a component and
// stops with it (its object deactivated or destroyed).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scene/ref.h"
#include "time/time.h"

namespace eng {

class Component;

using RoutineId = std::uint64_t;

class Routines {
  public:
    explicit Routines(const Time& time) : time_(time) {}

    // Waits `delay` seconds (game or real time), then calls `fn` once. The
    // wait is checked from the next frame on, so `fn` never runs inside the call.
    RoutineId Invoke(Component* owner, float delay, std::function<void()> fn,
                     bool unscaled = false);
    // Waits `delay`, then forever: `fn`, wait `rate` (a rate of 0 or less:
    // once a frame).
    RoutineId InvokeRepeating(Component* owner, float delay, float rate, std::function<void()> fn,
                              bool unscaled = false);
    // Calls `step` once a frame, from the next frame on, until it returns false.
    RoutineId StartFrames(Component* owner, std::function<bool()> step);

    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    bool Running(RoutineId id) const;
    size_t count() const { return list_.size(); }

    // The frame loop's stage.
    void Run();

  private:
    struct Routine {
        RoutineId id;
        Ref<Component> owner;
        bool hasOwner;
        const Component* ownerRaw;
        enum Kind { Delay, Repeat, Frames } kind;
        bool unscaled;
        float wakeAt;
        float rate;
        std::int64_t startFrame;
        std::function<void()> fn;
        std::function<bool()> step;
        bool dead = false;
    };
    static Routine Make(Component* owner, Routine::Kind kind);
    RoutineId AddTimed(Component* owner, Routine::Kind kind, float delay, float rate,
                       std::function<void()> fn, bool unscaled);
    RoutineId Add(Routine r);
    const Time& time_;
    std::vector<Routine> list_;
    std::vector<Routine> added_;
    RoutineId next_ = 0;
    bool running_ = false;
};

}  // namespace eng
