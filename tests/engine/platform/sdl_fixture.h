// Test helpers: SDL's video on the dummy driver (no display needed), a
// virtual game controller that SDL treats like a plugged-in one, and a way to
// push synthetic events.
#pragma once

#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/sdl_subsystem.h"

namespace eng::test {

// Starts SDL video without a display and builds the SDL events that tests feed through the real
// event queue. A derived fixture that overrides SetUp() or TearDown() has to call the base
// version, as the video subsystem lives between the two. The event builders only fill in a zeroed
// SDL_Event; nothing reaches SDL until Push(). VirtualPad works separately: it attaches a software
// joystick, drives its inputs and logs the rumble requests SDL sends back.
class DummyVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
        ASSERT_TRUE(video_->ok()) << video_->error();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        video_.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    static SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        return e;
    }
    static SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                                 Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    }
    static SDL_Event Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    }

  private:
    std::unique_ptr<SdlSubsystem> video_;
};

// A game controller that exists only in SDL. Its rumble requests are kept.
class VirtualPad {
  public:
    // Motor strengths as SDL passes them, each from 0 to 65535.
    struct RumbleCall {
        Uint16 low, high;
    };

    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One joystick axis and button for each controller one, so Axis() and Button() can pass
        // the controller enum values straight through as joystick indices.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Virtual Pad";
        // SDL hands this pointer back to the rumble callback, so the pad must stay at one address
        // while attached; that is why copying is deleted, which also rules out moves.
        d.userdata = this;
        // The lambda captures nothing, so it converts to the plain C function pointer SDL wants.
        // Returning 0 reports success.
        d.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualPad*>(self)->rumbles.push_back({low, high});
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&d);
        // A negative index means the attach failed; joystick_ then stays null and ok() returns
        // false.
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool ok() const { return joystick_ != nullptr; }
    // The new value shows up in SDL's state and events only after the next joystick update, which
    // pumping events also runs.
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Detach() {
        // Makes a second call harmless, so a test may unplug the pad midway and the destructor can
        // still call this.
        if (!joystick_) return;
        // Find our device again: indices shift when others come and go.
        SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    std::vector<RumbleCall> rumbles;

  private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace eng::test
