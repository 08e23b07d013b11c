// The game window: its size rule, a real GL 3.3 core context under Xvfb, and
// the error the game shows when there is no display at all.
#include "platform/window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {
namespace {

TEST(FitWindowSize, KeepsTheShapeInsideTheDesktop) {
    struct Case {
        glm::ivec2 usable, expect;
    } cases[] = {
        {{1280, 1024}, {457, 984}},    // height-bound, minus the title bar
        {{1920, 1040}, {464, 1000}},   // a desktop with a task bar
        {{3840, 4000}, {1248, 2688}},  // never above the reference
        {{300, 2000}, {300, 646}},     // a narrow desktop bounds the width
        {{10, 10}, {1, 1}},            // tiny, yet a window
    };
    for (const Case& c : cases) {
        glm::ivec2 got = FitWindowSize(c.usable);
        EXPECT_EQ(got, c.expect) << c.usable.x << "x" << c.usable.y;
        EXPECT_LE(got.x, c.usable.x);
        EXPECT_LE(got.y, c.usable.y);
    }
}

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

TEST(Window, OpensAPortraitGlCoreWindowUnderX) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY (run under Xvfb)";
    std::string error;
    WindowOptions options;
    options.vsync = false;
    auto w = Window::Create(options, &error);
    ASSERT_NE(w, nullptr) << error;

    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_EQ(w->size(), FitWindowSize({usable.w, usable.h}));
    EXPECT_LT(w->size().x, w->size().y);
    EXPECT_GE(w->drawableSize().x, w->size().x);
    EXPECT_STREQ(SDL_GetWindowTitle(w->handle()), "Stormsuit");
    EXPECT_TRUE(SDL_GetWindowFlags(w->handle()) & SDL_WINDOW_RESIZABLE);

    int major = 0, minor = 0, profile = 0, depth = 0, stencil = 0, doubled = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubled);
    EXPECT_GE(major * 10 + minor, 33);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(doubled, 1);
    int vMajor = 0, vMinor = 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(std::sscanf(version, "%d.%d", &vMajor, &vMinor), 2) << version;
    EXPECT_GE(vMajor * 10 + vMinor, 33) << version;

    // The context draws: clear and read back.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    w->Swap();

    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    if (w->SetVsync(true)) {
        EXPECT_NE(SDL_GL_GetSwapInterval(), 0);
    }

    EXPECT_FALSE(w->fullscreen());
    w->ToggleFullscreen();
    EXPECT_TRUE(w->fullscreen());
    w->ToggleFullscreen();
    EXPECT_FALSE(w->fullscreen());
}

TEST(Window, AskedSizeIsCappedToTheDisplay) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY (run under Xvfb)";
    std::string error;
    WindowOptions options;
    options.size = {300, 100000};
    auto w = Window::Create(options, &error);
    ASSERT_NE(w, nullptr) << error;
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    EXPECT_EQ(w->size().x, 300);
    EXPECT_LE(w->size().y, usable.h);
}

// In a child process: the parent's SDL and environment stay untouched.
void CreateWithDisplay(const char* display) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    std::string error;
    auto w = Window::Create({}, &error);
    std::fprintf(stderr, "error=[%s]\n", error.c_str());
    std::_Exit(!w && error == Window::kNoDisplay ? 0 : 1);
}

TEST(WindowDeathTest, NoDisplayIsReportedAsSuch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateWithDisplay(nullptr), ::testing::ExitedWithCode(0),
                "error=\\[no display found\\]");
    // A display that does not answer: SDL's video fails to start.
    EXPECT_EXIT(CreateWithDisplay(":4242"), ::testing::ExitedWithCode(0),
                "error=\\[no display found\\]");
}

}  // namespace
}  // namespace eng
