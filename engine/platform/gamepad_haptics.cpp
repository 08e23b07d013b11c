/*
 * Turns a preset into a list of timed motor steps, which Tick sends to the gamepad as they come
 * due.
 */
#include "platform/gamepad_haptics.h"

#include "platform/platform_input.h"

namespace eng {

void GamepadHaptics::Play(HapticPreset preset) {
    auto pattern = HapticPattern(preset);
    steps_.clear();
    for (size_t i = 0; i < pattern.size(); ++i) {
        const HapticPulse& p = pattern[i];
        steps_.push_back({p.delay, p.lowMotor, p.highMotor, p.duration});
        float end = p.delay + p.duration;
        // A stop step after an overlapping pulse would silence that next pulse. Success doesn't
        // overlap, so its steps fall at 0, 0.05, 0.12 and 0.19 s.
        bool overlapsNext = i + 1 < pattern.size() && pattern[i + 1].delay <= end;
        if (!overlapsNext) steps_.push_back({end, 0, 0, 0});
    }
    next_ = 0;
    elapsed_ = 0;
    Tick(0);
}

void GamepadHaptics::Tick(float dt) {
    elapsed_ += dt;
    for (; next_ < steps_.size() && steps_[next_].at <= elapsed_; ++next_) {
        const Step& s = steps_[next_];
        pad_.Rumble(s.low, s.high, s.duration);
    }
}

}  // namespace eng
