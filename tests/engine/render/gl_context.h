// A hidden SDL window with an OpenGL 3.3 core context for the renderer
// tests; they skip when there is no display (run them under xvfb-run).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "render/gl.h"

namespace eng::test {

class GlContext {
  public:
    GlContext(int width, int height) : width_(width), height_(height) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            error_ = "no DISPLAY";
            return;
        }
        if (!VideoUp()) {
            error_ = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("render test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) error_ = SDL_GetError();
    }
    ~GlContext() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
    }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA of the framebuffer pixel at (x, y), origin bottom-left.
    std::vector<std::uint8_t> Pixel(int x, int y) const {
        std::vector<std::uint8_t> p(4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }

  private:
    // SDL video starts once per test program and stays up: shutting it down
    // unloads the GL driver, and the leak checker then cannot tell the
    // driver's own one-time allocations (suppressed below) from ours.
    static bool VideoUp() {
        static const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        return up;
    }

    int width_, height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
};

}  // namespace eng::test
