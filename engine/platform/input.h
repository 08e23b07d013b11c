// Input state of one frame: keys by their SDL names ("Space", "Left Shift",
// "E", "W"), the "Horizontal" and "Vertical" axes, pointers (touches; the
// mouse is pointer 0) and one gamepad. Filled by the window backend or by a
// scenario script; read by the game. EndFrame clears the one-frame flags.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

namespace eng {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
    int id = 0;
    glm::vec2 position{0};  // screen pixels, origin bottom-left
    glm::vec2 delta{0};     // since last frame
    PointerPhase phase = PointerPhase::Began;
};

// Triggers count as buttons once pulled past half way.
enum class PadButton {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Start,
    Back,
    LeftTrigger,
    RightTrigger,
    Count
};

class Input {
  public:
    // Keys.
    bool GetKey(std::string_view name) const { return held_.contains(std::string(name)); }
    bool GetKeyDown(std::string_view name) const { return down_.contains(std::string(name)); }
    bool GetKeyUp(std::string_view name) const { return up_.contains(std::string(name)); }
    void SetKey(std::string_view name, bool pressed);

    // Axes: the keyboard (A/D, Left/Right; W/S, Up/Down), the gamepad's left
    // stick, or a value set by a script (held until changed or cleared).
    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value) { axisOverride_[std::string(name)] = value; }
    void ClearAxis(std::string_view name) { axisOverride_.erase(std::string(name)); }

    // Pointers.
    void PointerDown(int id, glm::vec2 pos);
    void PointerMove(int id, glm::vec2 pos);
    void PointerUp(int id, glm::vec2 pos);
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;

    // Gamepad.
    bool gamepadConnected = false;
    glm::vec2 leftStick{0};   // -1..1, +y up
    glm::vec2 rightStick{0};  // -1..1, +y up
    float leftTrigger = 0;    // 0..1
    float rightTrigger = 0;   // 0..1
    bool GetPad(PadButton b) const { return pad_[int(b)]; }
    bool GetPadDown(PadButton b) const { return padDown_[int(b)]; }
    bool GetPadUp(PadButton b) const { return padUp_[int(b)]; }
    void SetPad(PadButton b, bool pressed);

    // Screen size in pixels (the canvas scales to it).
    int screenWidth = 1248 / 4;
    int screenHeight = 2688 / 4;

    // Text typed this frame (for the on-screen keyboard stand-in).
    std::string textInput;

    // End of frame: one-frame flags and pointer deltas reset, ended pointers removed.
    void EndFrame();

  private:
    std::unordered_set<std::string> held_, down_, up_;
    std::unordered_map<std::string, float> axisOverride_;
    std::vector<Pointer> pointers_;
    bool pad_[int(PadButton::Count)] = {};
    bool padDown_[int(PadButton::Count)] = {};
    bool padUp_[int(PadButton::Count)] = {};
};

}  // namespace eng
