// FrontEnd: what a run with a window adds to the game: the window and its GL
// context, the platform input and its event pump, the renderer and gamepad
// rumble. The desktop loop and the browser's frame callback both drive one.
#pragma once

#include <memory>
#include <string>

#include "options.h"

namespace eng {
class Window;
class PlatformInput;
class PlatformPump;
class RenderSystem;
}  // namespace eng
class GameRunner;

class FrontEnd {
  public:
    // Opens the window; null with *error set (eng::Window::kNoDisplay when
    // there is no display to open it on).
    static std::unique_ptr<FrontEnd> Open(const Options& options, std::string* error);
    ~FrontEnd();

    // Hands the runner the front end's services and its screenshot writer.
    // Call before runner.Start.
    void Attach(GameRunner& runner);
    // Before each frame: follows a resized drawable.
    void BeforeFrame();
    // After each frame: shows it.
    void Present();
    bool SaveScreenshot(const std::string& path, std::string* error);

  private:
    FrontEnd();
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::PlatformInput> input_;
    std::unique_ptr<eng::PlatformPump> pump_;
    std::shared_ptr<eng::RenderSystem> render_;
};
