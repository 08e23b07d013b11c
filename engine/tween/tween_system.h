// TweenSystem: the World's tween service. It owns every running tween, moves
// them once a frame at Stage::Tweens (game time or real time per tween), and
// makes the generic ones: a value driven through a getter and a setter, a
// plain value with a callback, a delayed call, a sequence. Transform tweens
// (moves, rotations, scales, jumps, shakes) are in tween/transform_tweens.h.
//
// Tweens made before the Tweens stage of a frame move in that frame; tweens
// made by tween callbacks first move in the next frame. Callbacks may make,
// kill or complete any tween.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "scene/world.h"
#include "tween/sequence.h"
#include "tween/tween.h"
#include "tween/value_tween.h"

namespace eng {

class TweenSystem final : public System {
  public:
    explicit TweenSystem(World& world) : world_(world) {}
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The world's tween service, created on first use (see System).
    static TweenSystem& Install(World& world);

    World& world() const { return world_; }

    // The ease new tweens get (sequences are always linear).
    Ease defaultEase = Ease::OutQuad;

    // Drives a value from what `getter` returns when the tween starts (after
    // its delay) to `end`, handing each step to `setter`. Float, int (rounded),
    // double and glm vectors (positions, colours) work. Give it a target with
    // SetTarget when the getter or setter touch something that can go away.
    template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
    requires TweenValue<T> && std::invocable<S&, const T&> Tween To(G getter, S setter,
                                                                    std::type_identity_t<T> end,
                                                                    float duration) {
        return Add(std::make_shared<detail::ValueTween<T>>(
                       std::function<T()>(std::move(getter)),
                       std::function<void(const T&)>(std::move(setter)), end),
                   duration);
    }
    // A value from `from` to `to`, handed to `onValue` each step.
    template <TweenValue T>
    Tween Value(T from, T to, float duration, std::function<void(const T&)> onValue) {
        return Add(std::make_shared<detail::ValueTween<T>>(from, std::move(onValue), to), duration);
    }
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    // Calls `fn` once after `delay` seconds, in real time unless `unscaled` is false.
    Tween DelayedCall(float delay, std::function<void()> fn, bool unscaled = true);

    // An empty timeline to fill with Append, Join, Insert ...
    Sequence NewSequence();

    // Takes a ready core (the transform tweens use this), sets its duration
    // and the default ease, and starts it.
    Tween Add(std::shared_ptr<detail::TweenCore> core, float duration);

    // Kills the running tweens of `target` (not those inside sequences);
    // with `complete` each first jumps to its end and runs OnComplete.
    // Returns how many were killed.
    int KillTweensOf(const Shared* target, bool complete = false);
    int CompleteTweensOf(const Shared* target) { return KillTweensOf(target, true); }
    int KillAll(bool complete = false);
    bool IsTweening(const Shared* target) const;
    // Tweens not yet killed (sequence parts not counted).
    size_t activeCount() const;

    // A seed for a random tween (shakes), drawn from the World's generator so
    // that runs repeat with the same World seed.
    std::uint32_t NextSeed();

    void Run(Stage stage, World& world) override;

  private:
    std::vector<std::shared_ptr<detail::TweenCore>> Matching(const Shared* target) const;

    World& world_;
    std::vector<std::shared_ptr<detail::TweenCore>> list_;
    bool running_ = false;
};

}  // namespace eng
