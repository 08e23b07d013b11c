/*
 * Creates the game's window with its OpenGL context and wraps the SDL calls on it. Create checks
 * for a display, starts SDL video, sets the context attributes, then makes the window and the
 * context in that order. A failure at any step returns null with a message, and the destructor
 * frees whatever had been made.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <glm/common.hpp>

#include "platform/sdl_subsystem.h"

namespace eng {
namespace {

// Room kept for the window manager's title bar.
constexpr int kTitleBarAllowance = 40;

[[maybe_unused]] bool Unset(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr || *v == '\0';
}

// On Linux, X11 and Wayland need their socket named in the environment; without
// one, SDL would fall back to drivers that cannot show a window.
bool NoDisplayInEnvironment() {
#if defined(__linux__)
    // The hint also reflects SDL's environment variable. If another driver was chosen on purpose,
    // the display check is skipped.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view d = driver ? driver : "";
    bool windowed = d.empty() || d == "x11" || d == "wayland";
    return windowed && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

SDL_Rect UsableBounds(int display) {
    SDL_Rect r{0, 0, 0, 0};
    // Falls back to the full display area when the area without task bars and docks is unavailable
    // or empty.
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
        SDL_GetDisplayBounds(display, &r);
    return r;
}

}  // namespace

glm::ivec2 FitWindowSize(glm::ivec2 usable, glm::ivec2 reference) {
    float room = float(std::max(1, usable.y - kTitleBarAllowance));
    float scale = std::min({1.f, room / float(reference.y), float(usable.x) / float(reference.x)});
    return {std::max(1, int(std::lround(float(reference.x) * scale))),
            std::max(1, int(std::lround(float(reference.y) * scale)))};
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string message) {
        if (error) *error = std::move(message);
        return nullptr;
    };
    if (NoDisplayInEnvironment()) return fail(kNoDisplay);

    std::unique_ptr<Window> w(new Window());
    w->video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (!w->video_->ok() || SDL_GetNumVideoDisplays() < 1) return fail(kNoDisplay);

    // These attributes have to be set after video has started and before the window is created,
    // because SDL chooses the window's pixel format from them.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    SDL_Rect usable = UsableBounds(0);
    glm::ivec2 size = options.size;
    // A missing width or height discards both and picks a fitting size instead.
    if (size.x <= 0 || size.y <= 0) size = FitWindowSize({usable.w, usable.h});
    // Never larger than the display, whatever was asked for.
    size = glm::min(size, glm::ivec2(std::max(1, usable.w), std::max(1, usable.h)));

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(0),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(0), size.x, size.y, flags);
    if (!w->window_) return fail(std::string("could not create the window: ") + SDL_GetError());

    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return fail(std::string("could not create the OpenGL context: ") + SDL_GetError());
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0)
        return fail(std::string("could not use the OpenGL context: ") + SDL_GetError());
    w->SetVsync(options.vsync);
    return w;
}

Window::~Window() {
    // The context goes before its window. The video_ member is released after this body, so SDL
    // video is still running for both calls.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

bool Window::fullscreen() const {
    // The mask includes SDL's plain fullscreen bit, so either kind of full screen counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::ToggleFullscreen() {
    SetFullscreen(!fullscreen());
}

bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Tries adaptive sync first, where a late frame is shown at once, then ordinary sync if the
    // driver refuses. False means neither was accepted.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s{0, 0};
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    // On high-density displays this can be larger than size(), which is in window coordinates.
    glm::ivec2 s{0, 0};
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

}  // namespace eng
