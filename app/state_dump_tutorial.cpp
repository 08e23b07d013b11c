/*
 * Reports which tutorial hint is on screen and, for a finger hint, which HUD button lies under its
 * centre. The dump function finds the tutorial manager, tests the joystick hints, then the
 * fingers, and hands a shown finger to the helper that hit-tests the HUD buttons. It only reads
 * the scene as it stands at the call.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "camera/controls/button_manager_tps.h"
#include "camera/controls/hud_button.h"
#include "flow/tutorial/tutorial_manager.h"
#include "scene/object.h"
#include "state_dump.h"
#include "ui/button.h"
#include "ui/rect_transform.h"

namespace {
bool Shown(const eng::Object* o) {
    return o && o->activeInHierarchy();
}

// The HUD button on screen under the finger's centre; null over nothing.
nlohmann::json ButtonUnder(eng::World& world, const eng::Object& finger) {
    auto* rt = finger.GetComponent<eng::RectTransform>();
    ButtonManagerTPS* hud = ButtonManagerTPS::Instance(world);
    if (!rt || !hud) return nullptr;
    const glm::vec2 tip = rt->LocalToScreen(rt->rect().center());
    // The first hit in kHudButtons order wins where buttons overlap; missing or hidden buttons are
    // passed over.
    for (HudButton kind : kHudButtons) {
        eng::Button* b = hud->ButtonOf(kind);
        auto* brt = b ? b->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        if (brt && Shown(&b->gameObject()) && brt->ContainsScreenPoint(tip))
            return std::string(HudButtonName(kind));
    }
    return nullptr;
}
}  // namespace

nlohmann::json TutorialHintStateDump(eng::World& world) {
    using nlohmann::json;
    TutorialManager* tuto = world.FindObjectOfType<TutorialManager>();
    if (!tuto) return nullptr;
    // Later checks overwrite earlier ones: with the camera joystick and the jump finger both
    // active, "shown" ends as "fingerJump". "over" stays null unless a finger is shown.
    json h = {{"shown", nullptr}, {"over", nullptr}};
    if (Shown(tuto->joystickGO.get())) h["shown"] = "joystick";
    if (Shown(tuto->joystickGOCam.get())) h["shown"] = "camera";
    using Hint = TutorialManager::Hint;
    const std::pair<Hint, const char*> fingers[] = {{Hint::FingerJump, "fingerJump"},
                                                    {Hint::FingerJumpx2, "fingerJumpx2"},
                                                    {Hint::FingerAttack, "fingerAttack"}};
    for (const auto& [hint, name] : fingers) {
        TutoFingerClick* f = tuto->FingerOf(hint);
        if (!f || !Shown(&f->gameObject())) continue;
        h["shown"] = name;
        h["over"] = ButtonUnder(world, f->gameObject());
    }
    return h;
}
