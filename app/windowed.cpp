// The desktop front end: a window with the renderer, real input (keyboard,
// mouse as a finger, touch, gamepad), sound and gamepad rumble.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "front_end.h"
#include "options.h"
#include "platform/window.h"
#include "runner.h"

// Runs the game until `stop` is set or a step returns false. The result is 0, or 2 when opening,
// starting, playing or writing a requested file failed.
int RunWindowed(const Options& o, const volatile std::sig_atomic_t& stop) {
    std::string error;
    auto front = FrontEnd::Open(o, &error);
    if (!front) {
        if (error == eng::Window::kNoDisplay)
            std::fprintf(
                stderr,
                "stormsuit: no display found; run with --headless to play without a window\n");
        else
            std::fprintf(stderr, "stormsuit: cannot open the window: %s\n", error.c_str());
        return 2;
    }
    GameRunner runner(o);
    front->Attach(runner);
    if (!runner.Start(&error)) {
        std::fprintf(stderr, "stormsuit: %s\n", error.c_str());
        return 2;
    }

    using Clock = std::chrono::steady_clock;
    // Read after Start, so loading time does not count towards the first frame.
    auto last = Clock::now();
    while (!stop) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;  // a stall (window drag, debugger) is not a leap
        if (dt <= 0) dt = 1.f / 1000.f;
        // Comes last so it overrides the measured time: a 250 ms stall gives 0.1 s normally, but
        // 1/60 s with a fixed step.
        if (o.fixedStep) dt = 1.f / 60.f;
        front->BeforeFrame();
        // A step that returns false ends the loop before Present, so that frame is not shown.
        if (!runner.Step(dt)) break;
        front->Present();
    }
    if (!runner.fatalError().empty()) {
        std::fprintf(stderr, "stormsuit: %s\n", runner.fatalError().c_str());
        return 2;
    }
    int code = 0;
    // A failed screenshot only sets the code, so the dump below is still attempted.
    if (!o.screenshot.empty() && !front->SaveScreenshot(o.screenshot, &error)) {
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
