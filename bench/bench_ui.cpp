// The interface's per-frame work for a game HUD: laying out and filling the
// draw list, and routing a finger held on the stick.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/input.h"
#include "scene/world.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/joystick.h"
#include "ui/shape_raster.h"
#include "ui/swipe_area.h"
#include "ui/text.h"
#include "ui/ui_system.h"

namespace {

struct Hud {
    eng::World world{eng::WorldOptions{STORMSUIT_CONTENT_DIR, 1, false}};
    eng::Input* input;
    eng::UiSystem* ui;

    // Both anchors sit at the parent's zero corner, so center is an offset from there and not from
    // the parent's middle. That is why the stick's handle is at (180, 180) in a box of 360, and
    // the icons at (75, 75) in buttons of 150.
    eng::Object* Box(const std::string& name, glm::vec2 center, glm::vec2 size,
                     eng::Object* parent) {
        eng::Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<eng::RectTransform>();
        rt->anchorMin = rt->anchorMax = glm::vec2(0);
        rt->anchoredPosition = center;
        rt->sizeDelta = size;
        return o;
    }

    // A swipe area, a stick, 12 round buttons with icons and cooldown rings,
    // 6 labels with colour tags: a busy playing screen.
    Hud() {
        world.log().setEcho(false);
        // No window feeds this input: the benchmarks press and move the finger through it by hand,
        // and the screen size is set here too.
        input = &world.Add<eng::Input>(std::make_shared<eng::Input>());
        input->screenWidth = 1080;
        input->screenHeight = 2340;
        ui = &eng::UiSystem::Install(world);
        eng::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
        eng::Object* swipe = world.CreateObject("Swipe", canvas);
        swipe->AddComponent<eng::RectTransform>()->Stretch();
        swipe->AddComponent<eng::SwipeArea>();
        eng::Object* stick = Box("Stick", {300, 400}, {360, 360}, canvas);
        stick->AddComponent<eng::Image>()->sprite = "ring";
        auto* joy = stick->AddComponent<eng::Joystick>();
        eng::Object* handle = Box("Handle", {180, 180}, {140, 140}, stick);
        handle->AddComponent<eng::Image>()->sprite = "circle";
        // Box has already added the RectTransform, so the lookup finds one.
        joy->handle = eng::RefOf(handle->GetComponent<eng::RectTransform>());
        const char* icons[] = {"bolt", "star", "shield", "target", "arrow_up", "arrow_down"};
        for (int i = 0; i < 12; ++i) {
            // Three columns and four rows, 170 apart, which leaves gaps of 20. Button 7 is at
            // (870, 640).
            eng::Object* b = Box("Button", {700.f + float(i % 3) * 170, 300.f + float(i / 3) * 170},
                                 {150, 150}, canvas);
            b->AddComponent<eng::Image>()->sprite = "circle";
            b->AddComponent<eng::Button>();
            Box("Icon", {75, 75}, {90, 90}, b)->AddComponent<eng::Image>()->sprite = icons[i % 6];
            auto* ring = Box("Cooldown", {75, 75}, {150, 150}, b)->AddComponent<eng::Image>();
            ring->sprite = "circle";
            ring->fillMethod = eng::FillMethod::Radial360;
            // From 0.3 to 0.85, so each ring is partly filled, by a different amount.
            ring->fillAmount = 0.3f + 0.05f * float(i);
        }
        for (int i = 0; i < 6; ++i) {
            auto* t = Box("Label", {624, 2500.f - float(i) * 80}, {1100, 70}, canvas)
                          ->AddComponent<eng::Text>();
            // Each label has two tagged spans, so laying it out includes parsing the tags and
            // changing style mid-line.
            t->text = "Quest <color=#FFD400>" + std::to_string(i * 25) +
                      " nuts</color> left to <b>collect</b>";
            t->fontSize = 40;
        }
        // One frame runs here, so that first-frame work stays out of the timed loops.
        world.Frame(1.f / 60);
    }
};

void BM_HudDrawList(benchmark::State& state) {
    Hud hud;
    for (auto _ : state) {
        // Nothing changes between passes, so this is the cost of building the list again for a
        // still screen.
        hud.ui->BuildDrawList();
        benchmark::DoNotOptimize(hud.ui->drawList().vertices.data());
    }
    state.counters["vertices"] = double(hud.ui->drawList().vertices.size());
}
BENCHMARK(BM_HudDrawList);

void BM_HudRouteHeldStick(benchmark::State& state) {
    Hud hud;
    // Pointers are in screen pixels and the layout in canvas units, 1248 of them across the 1080
    // pixels. The stick's centre (300, 400) is thus pressed at about (259.6, 346.2).
    hud.input->PointerDown(0, glm::vec2(300, 400) * (1080.f / 1248.f));
    // The press is routed in a frame of its own, so the loop below sees only a finger already
    // held.
    hud.ui->RoutePointers();
    hud.input->EndFrame();
    float x = 0;
    for (auto _ : state) {
        // Steps from 0 up to 51 and back to 0, so the finger moves in every pass yet stays well
        // inside the stick, which reaches 180 from its centre.
        x = x > 50 ? 0 : x + 1;
        hud.input->PointerMove(0, glm::vec2(300 + x, 400) * (1080.f / 1248.f));
        hud.ui->RoutePointers();
        // Closes the frame after routing, in the same order as for the press.
        hud.input->EndFrame();
    }
}
BENCHMARK(BM_HudRouteHeldStick);

// The generated icons, as the sprite cache makes them at start-up.
void BM_RasterizeAllIcons(benchmark::State& state) {
    const char* names[] = {"arrow_up", "arrow_down", "cross",  "check", "lock", "star",
                           "bolt",     "shield",     "target", "nut",   "plus", "pause",
                           "gear",     "back",       "comet",  "rocket"};
    // One iteration draws all sixteen icons, so the reported time is for the whole set. The
    // rasteriser is called directly, with no sprite cache in between.
    for (auto _ : state)
        for (const char* n : names) benchmark::DoNotOptimize(eng::RasterizeIcon(n).rgba.data());
}
BENCHMARK(BM_RasterizeAllIcons)->Unit(benchmark::kMillisecond);

}  // namespace
