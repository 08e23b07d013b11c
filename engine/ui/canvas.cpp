/*
 * Maps a layout made at the reference resolution to the current screen, and keeps the canvas
 * registered with the UiSystem while it is enabled. Scale and size are worked out on each call and
 * not stored, so a new screen size needs no refresh.
 */
#include "ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/ui_system.h"

namespace eng {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
    float m = std::clamp(match, 0.f, 1.f);
    // Screen 2000x8000 on reference 1000x1000 gives logs 1 and 3; match 0.5 blends them to 2, a
    // scale of 4.
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    return std::exp2(lw + (lh - lw) * m);
}

glm::vec2 Canvas::screenSize() const {
    if (auto* in = world().Get<Input>()) return {float(in->screenWidth), float(in->screenHeight)};
    return referenceResolution;
}

float Canvas::scaleFactor() const {
    return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Object* p = gameObject().parent(); p; p = p->parent())
        if (FirstUiTagged<Canvas>(*p, kUiCanvasTag)) return false;
    return true;
}

UiLayout Canvas::rootLayout() const {
    glm::vec2 sz = size();
    glm::vec2 pivot(0.5f);
    if (auto* rt = FirstUiTagged<RectTransform>(gameObject(), kUiRectTransformTag))
        pivot = rt->pivot;
    UiLayout l;
    // Local space has its origin at the pivot, and the translation below undoes that shift. Size
    // 1000x2000 with pivot 0.5 starts at (-500, -1000) and moves by (500, 1000), so canvas
    // coordinates start at (0, 0).
    l.rect = UiRect{-pivot * sz, sz};
    l.toCanvas[2] = glm::vec3(pivot * sz, 1);
    return l;
}

void Canvas::OnEnable() {
    if (auto* ui = world().Get<UiSystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (auto* ui = world().Get<UiSystem>()) ui->UnregisterCanvas(*this);
}

bool GroupsAllowInteraction(const Object& o) {
    // Every button asks this every frame: kind tags, not casts.
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (c->kindTag() == kUiCanvasGroupTag && c->enabled() &&
                !static_cast<const CanvasGroup*>(c.get())->interactable)
                return false;
    return true;
}

}  // namespace eng
