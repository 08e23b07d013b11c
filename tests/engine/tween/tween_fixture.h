// A World with its TweenSystem, stepped with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include "scene/world.h"
#include "tween/tween_system.h"

namespace tween_test {

// Exact in binary, so that tween clocks land on whole steps.
constexpr float kDt = 0.125f;

struct TweenTest : ::testing::Test {
    eng::World world;
    eng::TweenSystem& tweens = eng::TweenSystem::Install(world);

    TweenTest() {
        world.log().setEcho(false);
        world.log().setCapture(true);
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // A linear float tween of `value` from its current value to `end`.
    eng::Tween Linear(float& value, float end, float duration) {
        return tweens
            .To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(eng::Ease::Linear);
    }
};

}  // namespace tween_test
