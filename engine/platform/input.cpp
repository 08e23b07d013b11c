/*
 * Collects key, pointer and gamepad events into state the game can query during a frame. Setters
 * record both the held state and its changes; EndFrame then drops the changes and keeps what is
 * held, so it must run after the game has read the input.
 */
#include "platform/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Input::SetKey(std::string_view name, bool pressed) {
    std::string k(name);
    if (pressed) {
        // Key repeat doesn't count as a new press, since insert reports false for a key already
        // held.
        if (held_.insert(k).second) down_.insert(k);
    } else if (held_.erase(k)) {
        up_.insert(k);
    }
}

float Input::GetAxis(std::string_view name) const {
    // A scripted value wins over the devices and is returned without the clamp below.
    if (auto it = axisOverride_.find(std::string(name)); it != axisOverride_.end())
        return it->second;
    float v = 0;
    if (name == "Horizontal") {
        v = float(GetKey("D") || GetKey("Right")) - float(GetKey("A") || GetKey("Left"));
        // Opposite keys cancel to 0, and then the stick decides too.
        if (v == 0) v = leftStick.x;
    } else if (name == "Vertical") {
        v = float(GetKey("W") || GetKey("Up")) - float(GetKey("S") || GetKey("Down"));
        if (v == 0) v = leftStick.y;
    }
    return std::clamp(v, -1.f, 1.f);
}

void Input::PointerDown(int id, glm::vec2 pos) {
    // Removes an older pointer with this id, so ids stay unique.
    std::erase_if(pointers_, [id](const Pointer& p) { return p.id == id; });
    pointers_.push_back(Pointer{id, pos, {0, 0}, PointerPhase::Began});
}

void Input::PointerMove(int id, glm::vec2 pos) {
    for (auto& p : pointers_)
        if (p.id == id && p.phase != PointerPhase::Ended) {
            // Moves within one frame add up: 3 pixels, then 4, give a delta of 7.
            p.delta += pos - p.position;
            p.position = pos;
            if (p.phase != PointerPhase::Began) p.phase = PointerPhase::Moved;
        }
}

void Input::PointerUp(int id, glm::vec2 pos) {
    for (auto& p : pointers_)
        if (p.id == id) {
            p.delta += pos - p.position;
            p.position = pos;
            p.phase = PointerPhase::Ended;
        }
}

const Pointer* Input::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::SetPad(PadButton b, bool pressed) {
    int i = int(b);
    // The change flags compare with the old state, so pad_ is updated last.
    if (pressed && !pad_[i]) padDown_[i] = true;
    if (!pressed && pad_[i]) padUp_[i] = true;
    pad_[i] = pressed;
}

void Input::EndFrame() {
    down_.clear();
    up_.clear();
    std::fill(std::begin(padDown_), std::end(padDown_), false);
    std::fill(std::begin(padUp_), std::end(padUp_), false);
    // Must come before the loop, which would overwrite Ended with Stationary and leave the pointer
    // in the list.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (auto& p : pointers_) {
        p.delta = {0, 0};
        p.phase = PointerPhase::Stationary;
    }
    textInput.clear();
}

}  // namespace eng
