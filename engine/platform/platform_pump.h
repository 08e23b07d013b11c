// The desktop's Stage::Input system: polls SDL into the World's Input and
// passes on what the application must react to: focus loss pauses the World
// (and closes the text keyboard), F11 toggles full screen, a resize reaches
// the pointer mapping, a close request sets Application::quitRequested.
#pragma once

#include "platform/platform_input.h"
#include "scene/world.h"

namespace eng {

class Window;

class PlatformPump : public System {
  public:
    // `window` may be null (events are still translated).
    PlatformPump(PlatformInput& input, Window* window);

    // Reads the World's Input, Application and OnScreenKeyboard services;
    // those missing are skipped.
    void Run(Stage stage, World& world) override;
    // What the last Run saw.
    const PlatformEvents& events() const { return events_; }

  private:
    PlatformInput& input_;
    Window* window_;
    PlatformEvents events_;
    bool paused_ = false;
};

}  // namespace eng
