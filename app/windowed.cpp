// The desktop front end: a window with the renderer, real input (keyboard,
// mouse as a finger, touch, gamepad), sound and gamepad rumble.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "options.h"
#include "platform/application.h"
#include "platform/gamepad_haptics.h"
#include "platform/platform_input.h"
#include "platform/platform_pump.h"
#include "platform/window.h"
#include "render/render_system.h"
#include "runner.h"
#include "scene/world.h"

int RunWindowed(const Options& o, const volatile std::sig_atomic_t& stop) {
    std::string error;
    eng::WindowOptions wo;
    wo.fullscreen = o.fullscreen;
    auto window = eng::Window::Create(wo, &error);
    if (!window) {
        if (error == eng::Window::kNoDisplay)
            std::fprintf(
                stderr,
                "stormsuit: no display found; run with --headless to play without a window\n");
        else
            std::fprintf(stderr, "stormsuit: cannot open the window: %s\n", error.c_str());
        return 2;
    }
    auto input = std::make_unique<eng::PlatformInput>();
    input->SetSurfaceSize(window->size(), window->drawableSize());
    eng::PlatformPump pump(*input, window.get());
    std::shared_ptr<eng::RenderSystem> render;

    GameRunner runner(o);
    runner.installFrontEnd = [&](eng::World& w) {
        w.AddSystem(eng::SystemKind::PlatformPump, &pump);
        auto haptics = std::make_shared<eng::GamepadHaptics>(*input);
        w.Add<eng::Haptics>(haptics);
        w.AddSystem(eng::SystemKind::Haptics, haptics.get());
        render = std::make_shared<eng::RenderSystem>();
        glm::ivec2 px = window->drawableSize();
        render->SetViewport(px.x, px.y);
        w.Add(render);
        w.AddSystem(eng::SystemKind::Renderer, render.get());
    };
    runner.screenshot = [&](const std::string& path, std::string* err) {
        return render && render->SaveScreenshot(path, err);
    };
    if (!runner.Start(&error)) {
        std::fprintf(stderr, "stormsuit: %s\n", error.c_str());
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!stop) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall (window drag, debugger) is not a leap
        if (dt <= 0) dt = 1.f / 1000.f;
        if (o.fixedStep) dt = 1.f / 60.f;
        if (pump.events().resized) {
            glm::ivec2 px = window->drawableSize();
            render->SetViewport(px.x, px.y);
        }
        if (!runner.Step(dt)) break;
        window->Swap();
    }
    if (!runner.fatalError().empty()) {
        std::fprintf(stderr, "stormsuit: %s\n", runner.fatalError().c_str());
        return 2;
    }
    int code = 0;
    if (!o.screenshot.empty() && !render->SaveScreenshot(o.screenshot, &error)) {
        std::fprintf(stderr, "stormsuit: screenshot not written: %s\n", error.c_str());
        code = 2;
    }
    if (!o.dump.empty() && !runner.WriteDump(o.dump, &error)) {
        std::fprintf(stderr, "stormsuit: %s\n", error.c_str());
        code = 2;
    }
    runner.Finish();
    return code;
}
