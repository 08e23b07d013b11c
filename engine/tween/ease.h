// Easing curves for tweens and camera blends: the classic in / out / in-out
// families, each mapping progress 0..1 to eased progress (0 at 0, 1 at 1;
// Back and Elastic overshoot in between).
#pragma once

#include <functional>

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// A caller-supplied curve: progress 0..1 in, eased progress out.
using EaseCurve = std::function<float(float)>;

// Eased progress for `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

// "InOutSine" and so on, for logs and test names.
const char* EaseName(Ease ease);

}  // namespace eng
