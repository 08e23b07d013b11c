/*
 * Polls the platform once per run, then passes the outcome to the window, application and world,
 * and feeds the text keyboard last.
 */
#include "platform/platform_pump.h"

#include "platform/application.h"
#include "platform/keyboard.h"
#include "platform/window.h"

namespace eng {

PlatformPump::PlatformPump(PlatformInput& input, Window* window) : input_(input), window_(window) {
    if (window_) input_.SetSurfaceSize(window_->size(), window_->drawableSize());
}

void PlatformPump::Run(Stage, World& world) {
    Input* in = world.Get<Input>();
    if (!in) return;
    input_.Poll(*in, events_);
    auto* app = world.Get<Application>();
    auto* keyboard = world.Get<OnScreenKeyboard>();

    if (events_.toggleFullscreen && window_) window_->ToggleFullscreen();
    if (events_.focusLost && keyboard) keyboard->LoseFocus();
    // Acts only when focus and pause disagree. Losing and regaining focus within one poll
    // therefore causes no pause, though the keyboard is still told.
    if (events_.focused == paused_) {
        paused_ = !events_.focused;
        if (app) app->SetPaused(paused_);
        world.ApplicationPause(paused_);
    }
    if (events_.quit && app) app->RequestQuit();
    if (keyboard) keyboard->Feed(*in);
}

}  // namespace eng
