// ValueTween<T>: a tween of one value read through a getter (or given) and
// written through a setter. The building block of To(), Value() and most
// transform tweens.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>

#include "tween/tween_core.h"

namespace eng {

template <class T>
struct IsGlmFloatVec : std::false_type {};
template <glm::length_t L, glm::qualifier Q>
struct IsGlmFloatVec<glm::vec<L, float, Q>> : std::true_type {};

// Values a tween can drive: numbers and float vectors (positions, colours).
template <class T>
concept TweenValue = std::floating_point<T> || std::integral<T> || IsGlmFloatVec<T>::value;

namespace detail {

// start + change * progress; integers round to the nearest step (counters).
template <TweenValue T>
T Mix(const T& start, const T& change, float u) {
    if constexpr (std::integral<T>)
        return static_cast<T>(std::llround(double(start) + double(change) * u));
    else if constexpr (std::floating_point<T>)
        return start + change * static_cast<T>(u);
    else
        return start + change * u;
}

template <TweenValue T>
class ValueTween final : public TweenCore {
  public:
    // Reads its start from `getter` when it starts.
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : get_(std::move(getter)), set_(std::move(setter)), end_(end) {}
    // Starts at `from`.
    ValueTween(T from, std::function<void(const T&)> setter, T end)
        : set_(std::move(setter)), start_(from), end_(end) {}

    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        get_ = nullptr;
        set_ = nullptr;
    }

  protected:
    void Startup() override {
        if (get_) start_ = get_();
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
    }
    void Apply(const Phase& ph) override {
        if (set_) set_(Mix(start_, change_, Progress(ph)));
    }

  private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T start_{};
    T end_{};
    T change_{};
};

}  // namespace detail
}  // namespace eng
