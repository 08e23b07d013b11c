// Sequence: tweens, gaps and callbacks laid out on one timeline that plays,
// loops, pauses and dies as a single tween (screen transitions, staged
// reveals). Only fresh tweens can be placed (not yet started, not in
// another sequence); from then on the sequence alone drives
// them, and an endless part plays once. Callbacks fire when the timeline
// passes them going forwards.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tween/tween.h"
#include "tween/tween_core.h"

namespace eng {

namespace detail {

class SequenceCore final : public TweenCore {
  public:
    SequenceCore();
    // Places `tween` at `at` seconds; false (and untouched) when it cannot be nested.
    bool Place(double at, const std::shared_ptr<TweenCore>& tween);
    void PlaceCallback(double at, std::function<void()> fn);
    void Extend(double seconds) { duration += float(seconds); }
    double lastStart() const { return lastStart_; }
    void ReleaseCallbacks() override;

  protected:
    void Apply(const Phase& phase) override;
    void OnKilled(bool silently) override;

  private:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback:
        std::function<void()> fn;
        bool fired = false;
    };
    void DriveTo(double s);
    void Grow(double end) {
        if (end > duration) duration = float(end);
    }
    std::vector<Item> items_;
    double local_ = 0;
    double lastStart_ = 0;
    int lastLoop_ = 0;
};

}  // namespace detail

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core) {}

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended, joined or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  private:
    detail::SequenceCore* seq() const { return static_cast<detail::SequenceCore*>(core_.get()); }
};

}  // namespace eng
