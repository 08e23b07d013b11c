// Haptics on the desktop: presets played as gamepad rumble. Tick runs the
// pattern on the game's unscaled clock: it starts each pulse and stops it at
// its end, so the gaps of multi-pulse patterns are felt.
#pragma once

#include <vector>

#include "platform/haptics.h"
#include "scene/world.h"

namespace eng {

class PlatformInput;

class GamepadHaptics : public Haptics, public System {
  public:
    explicit GamepadHaptics(PlatformInput& pad) : pad_(pad) {}

    // A new preset replaces what is left of the previous one.
    void Play(HapticPreset preset) override;
    // Advances the pattern by `dt` seconds and applies the steps now due.
    void Tick(float dt);
    bool pending() const { return next_ < steps_.size(); }
    // As a System (any stage once a frame): ticks by the unscaled frame time.
    void Run(Stage, World& world) override { Tick(world.time().unscaledDeltaTime); }

  private:
    struct Step {
        float at;         // seconds after Play
        float low, high;  // 0, 0 stops the motors
        float duration;   // handed to SDL too, in case Tick stops coming
    };
    PlatformInput& pad_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    float elapsed_ = 0;
};

}  // namespace eng
