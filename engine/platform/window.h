// The desktop game window: a resizable, portrait window with an OpenGL 3.3
// core context. The headless runner never creates one.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace eng {

class SdlSubsystem;

// The resolution the game is laid out for; the window keeps its shape.
inline constexpr glm::ivec2 kReferenceResolution{1248, 2688};

struct WindowOptions {
    std::string title = "Stormsuit";
    // 0 x 0: the reference resolution scaled to fit the desktop.
    glm::ivec2 size{0, 0};
    bool vsync = true;
    bool fullscreen = false;
};

// The largest window of the reference's shape that fits in `usable` desktop
// pixels, leaving room for a title bar; never larger than the reference.
glm::ivec2 FitWindowSize(glm::ivec2 usable, glm::ivec2 reference = kReferenceResolution);

class Window {
  public:
    // The message Create leaves in *error when there is no display at all.
    static constexpr const char* kNoDisplay = "no display found";

    // Null on failure, with the reason in *error (kNoDisplay when no display
    // is reachable: SDL's video fails to start, or DISPLAY is unset on Linux).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Swap();
    // Borderless full screen at the desktop's resolution, and back (F11).
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool fullscreen() const;
    // Adaptive sync when the driver has it, else plain vsync; false if neither.
    bool SetVsync(bool on);

    glm::ivec2 size() const;          // window coordinates
    glm::ivec2 drawableSize() const;  // pixels (larger than size() on HiDPI)
    SDL_Window* handle() const { return window_; }

  private:
    Window() = default;

    std::unique_ptr<SdlSubsystem> video_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace eng
