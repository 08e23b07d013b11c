// RectTransform: the anchored rectangle of an interface element, laid out in
// its parent's rectangle. Of the object's Transform only the local scale (x, y)
// and the rotation about Z take part in the layout.
#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "scene/component.h"
#include "ui/ui_kind.h"

namespace eng {

class Canvas;
class Object;

// An axis-aligned rectangle: lower-left corner and size.
struct UiRect {
    glm::vec2 min{0};
    glm::vec2 size{0};
    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

// Where an element ends up: its rectangle in local space (pivot at the origin)
// and the local-to-canvas matrix (canvas reference pixels, origin bottom-left).
struct UiLayout {
    glm::mat3 toCanvas{1};
    UiRect rect;
};

class RectTransform : public Component {
    ENG_TYPE(RectTransform, Component)
  public:
    RectTransform() { setKindTag(kUiRectTransformTag); }
    // Fractions of the parent's rectangle; equal values pin a point, unequal stretch.
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    // Fraction of this rectangle that sits on the anchor reference point.
    glm::vec2 pivot{0.5f};
    // Pivot offset from the anchor reference point (lerp of the anchors by the pivot).
    glm::vec2 anchoredPosition{0};
    // Size beyond the anchors' span (the whole size when the anchors meet).
    glm::vec2 sizeDelta{100, 100};

    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);
    // Stretch to the parent's full rectangle.
    void Stretch();

    // The rectangle in local space (the pivot at the origin).
    UiRect rect() const;
    // The full layout through the parent chain.
    UiLayout layout() const;
    // Corners bottom-left, top-left, top-right, bottom-right: canvas reference
    // pixels (GetWorldCorners) or screen pixels (GetScreenCorners).
    std::array<glm::vec2, 4> GetWorldCorners() const;
    std::array<glm::vec2, 4> GetScreenCorners() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
    // Screen pixels to this element's local space; false when the element is
    // collapsed (zero scale) so no point maps.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    // The anchoredPosition that puts the pivot at `point` of the parent's local space.
    glm::vec2 AnchoredPositionFor(glm::vec2 parentLocalPoint) const;

    // The root canvas above this element (null when there is none).
    Canvas* canvas() const;
    // Screen pixels per canvas reference pixel (1 without a canvas).
    float scaleFactor() const;

    static void Reflect(Fields<RectTransform>& f) {
        f("anchorMin", &RectTransform::anchorMin)("anchorMax", &RectTransform::anchorMax);
        f("pivot", &RectTransform::pivot)("anchoredPosition", &RectTransform::anchoredPosition);
        f("sizeDelta", &RectTransform::sizeDelta);
    }
};

// The root canvas an object draws under: the top-most Canvas among its ancestors.
Canvas* RootCanvasOf(const Object& o);
// Layout of a child given its parent's layout. An object without a
// RectTransform takes its parent's rectangle unchanged.
UiLayout ChildLayout(const Object& o, const UiLayout& parent);
// Layout of any object through its parent chain.
UiLayout LayoutOf(const Object& o);

}  // namespace eng
