// The clock of one World: game time (scaled), unscaled time, frame and fixed step.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
    float time = 0;       // game time; inside a physics step, the fixed time
    float deltaTime = 0;  // scaled frame time; inside a physics step, fixedDeltaTime
    float unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float fixedTime = 0;
    float maximumDeltaTime = 1.f / 3.f;  // caps the scaled step of one frame
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace eng
