// The desktop event pump: turns SDL's events into the frame's eng::Input
// (keys, mouse as pointer 0, fingers, typed text, one gamepad) and reports
// what the application itself must react to (quit, focus, resize, F11).
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input.h"

namespace eng {

// Pointer ids of touch-screen fingers: kFingerPointerBase + the finger's
// slot (the lowest slot free when it touched down). The mouse is pointer 0.
inline constexpr int kFingerPointerBase = 1000;
// Stick deflection below this radius reads as zero.
inline constexpr float kStickDeadZone = 0.15f;

// A stick's deflection with a radial dead zone, rescaled so the output still
// starts at 0 at the edge of the zone and reaches 1 at full deflection.
glm::vec2 ApplyRadialDeadZone(glm::vec2 stick, float deadZone = kStickDeadZone);

// What happened to the application during one Poll.
struct PlatformEvents {
    bool quit = false;       // window closed or the system asked to quit
    bool focusLost = false;  // lost focus (or went to the background)
    bool focusGained = false;
    bool focused = true;  // focus after this poll (both may happen in one)
    bool resized = false;
    glm::ivec2 windowSize{0, 0};    // when resized: window coordinates
    glm::ivec2 drawableSize{0, 0};  // when resized: pixels
    bool toggleFullscreen = false;  // F11 pressed
};

class PlatformInput {
  public:
    // Starts SDL's event and game controller subsystems.
    PlatformInput();
    ~PlatformInput();
    PlatformInput(const PlatformInput&) = delete;
    PlatformInput& operator=(const PlatformInput&) = delete;

    // Window size and its size in pixels, for mapping mouse and finger
    // positions to pixels with the origin at the bottom left. Kept up to date
    // by resize events; sets Input's screen size on the next Poll.
    void SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize);

    // Drains SDL's queue into `input`; `events` is reset first.
    void Poll(Input& input, PlatformEvents& events);

    // Rumbles the active gamepad (strengths 0..1); false when there is none
    // or it cannot rumble.
    bool Rumble(float lowMotor, float highMotor, float seconds);
    bool gamepadConnected() const;
    std::string gamepadName() const;
    bool focused() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
