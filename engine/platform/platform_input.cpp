/*
 * Translates the SDL event queue into the game's Input and a summary for the application. Poll
 * drains the queue in order and Handle routes events to Key, FingerEvent, Window and the pad
 * methods, which write straight into the Input, while State remembers what is held between polls.
 * SetSurfaceSize should come before the first Poll, because pointer positions are scaled by the
 * sizes it stores. Several controllers may be open at once, but only the front one in the list
 * drives the Input.
 */
#include "platform/platform_input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/sdl_subsystem.h"

namespace eng {
namespace {

// A trigger counts as a pressed button past this pull.
constexpr float kTriggerPress = 0.5f;

// Buttons not listed, such as the D-pad, give nullopt and Handle drops them. The triggers are
// missing here because SDL reports them as axes; Axis turns them into buttons.
std::optional<PadButton> PadButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        default:
            return std::nullopt;
    }
}

// The negative range is one step longer: -32768 / 32767 falls just below -1, so the clamp is
// needed to keep the result in -1..1.
float AxisValue(Sint16 raw) {
    return std::clamp(float(raw) / 32767.f, -1.f, 1.f);
}

// Clamping comes before the conversion, since a strength of 1.5 would otherwise overflow 16 bits.
// A strength of 0.5 gives 32767.5, rounded to 32768.
Uint16 MotorValue(float strength) {
    return Uint16(std::lround(std::clamp(strength, 0.f, 1.f) * 65535.f));
}

// Keys without a name in the current layout fall back to the name of their physical position. The
// result can still be empty, and Key ignores such keys.
std::string KeyName(const SDL_Keysym& key) {
    std::string name = SDL_GetKeyName(key.sym);
    if (name.empty()) name = SDL_GetScancodeName(key.scancode);
    return name;
}

}  // namespace

// Works on the length, not on each axis, so the direction is kept. With a zone of 0.15, (0.575, 0)
// becomes 0.425 / 0.85 = 0.5 along x. A corner reading of (1, 1) is cut to length 1, about (0.71,
// 0.71). The second length test prevents a division by zero when the zone is 0.
glm::vec2 ApplyRadialDeadZone(glm::vec2 stick, float deadZone) {
    float len = glm::length(stick);
    if (len <= deadZone || len <= 0) return {0, 0};
    float scaled = std::min(1.f, (len - deadZone) / (1.f - deadZone));
    return stick / len * scaled;
}

struct PlatformInput::State {
    struct Pad {
        SDL_JoystickID id;
        SDL_GameController* controller;
    };
    // Both ids are needed to recognise a finger, as a finger id is matched only together with its
    // touch device. The slot stays the same until the finger lifts.
    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int slot;
    };

    // Starting the controller subsystem also starts SDL's events, so one reference normally serves
    // both.
    SdlSubsystem sdl{SDL_INIT_GAMECONTROLLER};
    std::optional<SdlSubsystem> eventsOnly;  // when controllers cannot start
    glm::ivec2 windowSize{0, 0};
    glm::ivec2 drawableSize{0, 0};
    bool focused = true;
    bool mouseDown = false;
    // Names passed to SetKey as down and not yet released; LoseFocus walks this set to release
    // them.
    std::unordered_set<std::string> heldKeys;
    std::vector<Finger> fingers;
    std::vector<Pad> pads;  // front is the one the game reads
    // Last values of the active pad in SDL's own directions, before any dead zone. Axis needs them
    // because an event carries one axis, while a stick is computed from two.
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};

    State() {
        if (!sdl.ok()) eventsOnly.emplace(SDL_INIT_EVENTS);
    }
    // The controllers are closed in the body, before the members are destroyed, so SDL's
    // controller subsystem is still running at that point.
    ~State() {
        for (auto& p : pads) SDL_GameControllerClose(p.controller);
    }

    // Window coordinates (origin top left) to pixels (origin bottom left).
    glm::vec2 ToPixels(float x, float y) const {
        // Without a known window size the scale stays 1. For an 800x600 window with 1600x1200
        // pixels, the point (10, 20) becomes x = 20 and y = 1200 - 1 - 40 = 1159.
        glm::vec2 scale{1, 1};
        if (windowSize.x > 0 && windowSize.y > 0)
            scale = glm::vec2(drawableSize) / glm::vec2(windowSize);
        float height = float(drawableSize.y > 0 ? drawableSize.y : windowSize.y);
        return {x * scale.x, height - 1.f - y * scale.y};
    }

    void Handle(const SDL_Event& e, Input& in, PlatformEvents& ev);
    void Key(const SDL_KeyboardEvent& k, Input& in, PlatformEvents& ev);
    void FingerEvent(const SDL_TouchFingerEvent& f, Input& in);
    void Window(const SDL_WindowEvent& w, Input& in, PlatformEvents& ev);
    void AddPad(int deviceIndex, Input& in);
    void RemovePad(SDL_JoystickID id, Input& in);
    void Axis(const SDL_ControllerAxisEvent& a, Input& in);
    void ResetPad(Input& in);
    void LoseFocus(Input& in, PlatformEvents& ev);
    // Stick, trigger and button events from pads further back in the list fail this test and are
    // ignored.
    bool Active(SDL_JoystickID id) const { return !pads.empty() && pads.front().id == id; }
};

PlatformInput::PlatformInput() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it.
PlatformInput::~PlatformInput() = default;

void PlatformInput::SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    state_->windowSize = windowSize;
    state_->drawableSize = drawableSize;
}

void PlatformInput::Poll(Input& input, PlatformEvents& events) {
    // Only the events start afresh; the Input is added to as it stands, and typed text is appended
    // to what it already holds.
    events = PlatformEvents{};
    SDL_Event e;
    while (SDL_PollEvent(&e)) state_->Handle(e, input, events);
    events.focused = state_->focused;
    // An unknown or empty surface leaves the Input's previous screen size in place.
    if (state_->drawableSize.x > 0 && state_->drawableSize.y > 0) {
        input.screenWidth = state_->drawableSize.x;
        input.screenHeight = state_->drawableSize.y;
    }
}

bool PlatformInput::Rumble(float lowMotor, float highMotor, float seconds) {
    if (state_->pads.empty()) return false;
    // Negative times count as 0; 0.25 seconds gives 250 ms.
    Uint32 ms = Uint32(std::lround(std::max(0.f, seconds) * 1000.f));
    return SDL_GameControllerRumble(state_->pads.front().controller, MotorValue(lowMotor),
                                    MotorValue(highMotor), ms) == 0;
}

bool PlatformInput::gamepadConnected() const {
    return !state_->pads.empty();
}

std::string PlatformInput::gamepadName() const {
    if (state_->pads.empty()) return {};
    const char* name = SDL_GameControllerName(state_->pads.front().controller);
    return name ? name : "";
}

bool PlatformInput::focused() const {
    return state_->focused;
}

void PlatformInput::State::Handle(const SDL_Event& e, Input& in, PlatformEvents& ev) {
    switch (e.type) {
        case SDL_QUIT:
            ev.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            LoseFocus(in, ev);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            focused = true;
            ev.focusGained = true;
            break;
        case SDL_WINDOWEVENT:
            Window(e.window, in, ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(e.key, in, ev);
            break;
        case SDL_TEXTINPUT:
            in.textInput += e.text.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown = true;
            in.PointerDown(0, ToPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a drag, so a hovering mouse produces no pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            in.PointerMove(0, ToPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped. This happens after LoseFocus, which
            // has already ended the pointer and cleared mouseDown.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown)
                break;
            mouseDown = false;
            in.PointerUp(0, ToPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FingerEvent(e.tfinger, in);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL passes a device index when a controller is added, but an instance id when it is
            // removed and in its axis and button events. AddPad therefore looks up the instance id
            // to store.
            AddPad(e.cdevice.which, in);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(e.cdevice.which, in);
            break;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis, in);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!Active(e.cbutton.which)) break;
            if (auto b = PadButtonFor(e.cbutton.button))
                in.SetPad(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void PlatformInput::State::Key(const SDL_KeyboardEvent& k, Input& in, PlatformEvents& ev) {
    std::string name = KeyName(k.keysym);
    if (name.empty()) return;
    bool down = k.state == SDL_PRESSED;
    // Repeats are excluded so that holding F11 does not switch the mode again and again.
    if (down && k.keysym.sym == SDLK_F11 && !k.repeat) ev.toggleFullscreen = true;
    if (down)
        heldKeys.insert(name);
    else
        heldKeys.erase(name);
    in.SetKey(name, down);
}

void PlatformInput::State::FingerEvent(const SDL_TouchFingerEvent& f, Input& in) {
    auto it = std::find_if(fingers.begin(), fingers.end(), [&](const Finger& x) {
        return x.touch == f.touchId && x.finger == f.fingerId;
    });
    // SDL gives finger positions as fractions of the window, so they become window coordinates
    // first and then take the same path as the mouse.
    glm::vec2 pos = ToPixels(f.x * float(windowSize.x), f.y * float(windowSize.y));
    if (f.type == SDL_FINGERDOWN) {
        if (it != fingers.end()) fingers.erase(it);
        // Finds the lowest free slot. With slots 0, 1 and 2 in use, lifting the finger in slot 1
        // makes the next one take slot 1 again, pointer id 1001.
        int slot = 0;
        while (std::any_of(fingers.begin(), fingers.end(),
                           [slot](const Finger& x) { return x.slot == slot; }))
            ++slot;
        fingers.push_back({f.touchId, f.fingerId, slot});
        in.PointerDown(kFingerPointerBase + slot, pos);
        return;
    }
    if (it == fingers.end()) return;  // touched down before we were listening
    if (f.type == SDL_FINGERMOTION) {
        in.PointerMove(kFingerPointerBase + it->slot, pos);
    } else {
        // The slot must be read before the erase, which invalidates the iterator.
        in.PointerUp(kFingerPointerBase + it->slot, pos);
        fingers.erase(it);
    }
}

void PlatformInput::State::Window(const SDL_WindowEvent& w, Input& in, PlatformEvents& ev) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            LoseFocus(in, ev);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            ev.focusGained = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            glm::ivec2 size{w.data1, w.data2};
            glm::ivec2 pixels = size;
            // SDL is asked for the pixel size first. If the window cannot be found, the old ratio
            // is used: 800x600 with 1600x1200 pixels, resized to 1000x700, gives 2000x1400. This
            // has to happen before windowSize and drawableSize are overwritten below.
            if (SDL_Window* win = SDL_GetWindowFromID(w.windowID))
                SDL_GetWindowSizeInPixels(win, &pixels.x, &pixels.y);
            else if (windowSize.x > 0 && windowSize.y > 0)
                pixels =
                    glm::ivec2(glm::vec2(size) * glm::vec2(drawableSize) / glm::vec2(windowSize));
            windowSize = size;
            drawableSize = pixels;
            ev.resized = true;
            ev.windowSize = size;
            ev.drawableSize = pixels;
            break;
        }
        default:
            break;
    }
}

// Nothing stays pressed while the game is away: its key-up and button-up
// events go to whoever has the focus.
void PlatformInput::State::LoseFocus(Input& in, PlatformEvents& ev) {
    focused = false;
    ev.focusLost = true;
    // The releases go through the Input, so the game sees them as ordinary key-ups in this same
    // poll.
    for (auto& k : heldKeys) in.SetKey(k, false);
    heldKeys.clear();
    for (const auto& p : in.pointers())
        if (p.phase != PointerPhase::Ended) in.PointerUp(p.id, p.position);
    // With these cleared, late motion or release events for the old presses are ignored until a
    // new press arrives.
    mouseDown = false;
    fingers.clear();
    ResetPad(in);
}

void PlatformInput::State::AddPad(int deviceIndex, Input& in) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening a controller twice returns the same one with a higher reference count, so the
    // instance id shows whether it is already listed.
    if (std::any_of(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; })) {
        SDL_GameControllerClose(c);  // already open: drop the extra reference
        return;
    }
    pads.push_back({id, c});
    in.gamepadConnected = true;
}

void PlatformInput::State::RemovePad(SDL_JoystickID id, Input& in) {
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == pads.end()) return;
    // Must be worked out before the erase. If the front pad goes, the next one takes over, and the
    // reset keeps it from inheriting held buttons or a tilted stick.
    bool wasActive = it == pads.begin();
    SDL_GameControllerClose(it->controller);
    pads.erase(it);
    if (wasActive) ResetPad(in);
    in.gamepadConnected = !pads.empty();
}

// Leaves gamepadConnected alone, since LoseFocus also calls this while the pad is still plugged
// in.
void PlatformInput::State::ResetPad(Input& in) {
    axes.fill(0);
    in.leftStick = in.rightStick = {0, 0};
    in.leftTrigger = in.rightTrigger = 0;
    for (int b = 0; b < int(PadButton::Count); ++b) in.SetPad(PadButton(b), false);
}

void PlatformInput::State::Axis(const SDL_ControllerAxisEvent& a, Input& in) {
    // The axis number indexes the array below, so numbers outside it are rejected here.
    if (!Active(a.which) || a.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    axes[a.axis] = AxisValue(a.value);
    // SDL's sticks point +y down; ours point +y up.
    in.leftStick =
        ApplyRadialDeadZone({axes[SDL_CONTROLLER_AXIS_LEFTX], -axes[SDL_CONTROLLER_AXIS_LEFTY]});
    in.rightStick =
        ApplyRadialDeadZone({axes[SDL_CONTROLLER_AXIS_RIGHTX], -axes[SDL_CONTROLLER_AXIS_RIGHTY]});
    in.leftTrigger = std::max(0.f, axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    in.rightTrigger = std::max(0.f, axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    // The triggers have no dead zone. A raw value of 16384 is just over 0.5 and counts as pressed;
    // 16383 does not.
    in.SetPad(PadButton::LeftTrigger, in.leftTrigger >= kTriggerPress);
    in.SetPad(PadButton::RightTrigger, in.rightTrigger >= kTriggerPress);
}

}  // namespace eng
