/*
 * Opens the window, ties the platform input and event pump to it, and hands them to a GameRunner
 * with a renderer. Open builds the window part; the renderer appears later, when the runner calls
 * the hook that Attach leaves with it.
 */
#include "front_end.h"

#include "platform/gamepad_haptics.h"
#include "platform/platform_input.h"
#include "platform/platform_pump.h"
#include "platform/window.h"
#include "render/render_system.h"
#include "runner.h"
#include "scene/world.h"

FrontEnd::FrontEnd() = default;
// Defined here, where the window, input and pump types are complete, as unique_ptr needs to delete
// them.
FrontEnd::~FrontEnd() = default;

std::unique_ptr<FrontEnd> FrontEnd::Open(const Options& options, std::string* error) {
    eng::WindowOptions wo;
    wo.fullscreen = options.fullscreen;
    auto window = eng::Window::Create(wo, error);
    if (!window) return nullptr;
    std::unique_ptr<FrontEnd> f(new FrontEnd());
    f->window_ = std::move(window);
    f->input_ = std::make_unique<eng::PlatformInput>();
    f->input_->SetSurfaceSize(f->window_->size(), f->window_->drawableSize());
    // The pump is declared last of the three, so it is destroyed before the input and window it
    // was given.
    f->pump_ = std::make_unique<eng::PlatformPump>(*f->input_, f->window_.get());
    return f;
}

void FrontEnd::Attach(GameRunner& runner) {
    // The hook captures `this` and gives the World a bare pump pointer, so the FrontEnd must
    // outlive its use by the runner's World.
    runner.installFrontEnd = [this](eng::World& w) {
        w.AddSystem(eng::SystemKind::PlatformPump, pump_.get());
        auto haptics = std::make_shared<eng::GamepadHaptics>(*input_);
        w.Add<eng::Haptics>(haptics);
        w.AddSystem(eng::SystemKind::Haptics, haptics.get());
        render_ = std::make_shared<eng::RenderSystem>();
        glm::ivec2 px = window_->drawableSize();
        render_->SetViewport(px.x, px.y);
        w.Add(render_);
        w.AddSystem(eng::SystemKind::Renderer, render_.get());
    };
    runner.screenshot = [this](const std::string& path, std::string* err) {
        return SaveScreenshot(path, err);
    };
}

void FrontEnd::BeforeFrame() {
    // render_ is null until the runner has called the install hook.
    if (render_ && pump_->events().resized) {
        glm::ivec2 px = window_->drawableSize();
        render_->SetViewport(px.x, px.y);
    }
}

void FrontEnd::Present() {
    window_->Swap();
}

bool FrontEnd::SaveScreenshot(const std::string& path, std::string* error) {
    if (!render_) {
        if (error) *error = "nothing has been drawn yet";
        return false;
    }
    return render_->SaveScreenshot(path, error);
}
