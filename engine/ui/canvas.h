// Canvas: the root of a screen-space interface. It covers the screen and
// scales a layout authored at a reference resolution to the real screen size.
// CanvasGroup: fades and gates input for a whole subtree.
#pragma once

#include <glm/vec2.hpp>

#include "scene/component.h"
#include "ui/rect_transform.h"
#include "ui/ui_kind.h"

namespace eng {

class Canvas : public Component {
    ENG_TYPE(Canvas, Component)
  public:
    Canvas() { setKindTag(kUiCanvasTag); }
    glm::vec2 referenceResolution{1248, 2688};
    // 0 follows the width, 1 the height; between, the scale is blended in
    // log space (0.5: the geometric mean of the width and height ratios), so
    // a screen twice as wide and half as tall keeps the reference scale.
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in ascending order (higher on top and hit first).
    int sortOrder = 0;

    // Screen pixels per reference pixel, for the current screen.
    float scaleFactor() const;
    // The screen in pixels (the Input's size; the reference size without input).
    glm::vec2 screenSize() const;
    // The canvas rectangle in reference pixels (screen size / scale factor).
    glm::vec2 size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return canvas * scaleFactor(); }
    // A canvas with no canvas above it (nested canvases draw with their root).
    bool isRootCanvas() const;
    // Layout of the canvas object itself: the whole screen.
    UiLayout rootLayout() const;

    // The scale rule on its own.
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Canvas>& f) {
        f("referenceResolution", &Canvas::referenceResolution);
        f("matchWidthOrHeight", &Canvas::matchWidthOrHeight)("sortOrder", &Canvas::sortOrder);
    }
};

class CanvasGroup : public Component {
    ENG_TYPE(CanvasGroup, Component)
  public:
    CanvasGroup() { setKindTag(kUiCanvasGroupTag); }
    float alpha = 1;             // multiplies the subtree's colours
    bool interactable = true;    // false: buttons, sliders, sticks below ignore input
    bool blocksRaycasts = true;  // false: nothing below is hit by pointers

    static void Reflect(Fields<CanvasGroup>& f) {
        f("alpha", &CanvasGroup::alpha)("interactable", &CanvasGroup::interactable);
        f("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }
};

// Whether the groups above `o` (and on it) allow interaction.
bool GroupsAllowInteraction(const Object& o);

}  // namespace eng
