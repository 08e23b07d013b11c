/*
 * Works out the scale at which interface objects are drawn and lists it for the active HUD
 * buttons.
 */
#include <nlohmann/json.hpp>

#include "camera/controls/button_manager_tps.h"
#include "camera/controls/hud_button.h"
#include "scene/object.h"
#include "state_dump.h"
#include "ui/button.h"
#include "ui/canvas.h"

// The canvas's own scale is left out. A button at 0.5 under a parent at 0.8 gives 0.4, and a
// single zero on the way gives 0.
float ScaleInCanvas(const eng::Object& o) {
    float s = 1;
    for (const eng::Object* p = &o; p && !p->GetComponent<eng::Canvas>(); p = p->parent())
        s *= p->transform().localScale().x;
    return s;
}

nlohmann::json ButtonScalesStateDump(eng::World& world) {
    using nlohmann::json;
    ButtonManagerTPS* hud = ButtonManagerTPS::Instance(world);
    if (!hud) return nullptr;
    json scales = json::object();
    for (HudButton b : kHudButtons) {
        eng::Button* btn = hud->ButtonOf(b);
        if (!btn || !btn->gameObject().activeInHierarchy()) continue;
        scales[std::string(HudButtonName(b))] = ScaleInCanvas(btn->gameObject());
    }
    return scales;
}
