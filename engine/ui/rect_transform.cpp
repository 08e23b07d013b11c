/*
 * Works out where interface elements land on the canvas and the screen. LayoutOf climbs the
 * parents to a root canvas or the topmost object, then ChildLayout places one element per level on
 * the way back down, multiplying the matrices. The queries on RectTransform run that climb again
 * on every call and store nothing, so changed anchors or sizes show at once. Matrices end in
 * canvas reference pixels; scaleFactor() converts those to and from screen pixels.
 */
#include "ui/rect_transform.h"

#include <cmath>

#include <glm/glm.hpp>

#include "scene/object.h"
#include "ui/canvas.h"

namespace eng {

namespace {

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1));
}

// Translation, then rotation about Z, then scale (applied right to left).
glm::mat3 LocalMatrix(glm::vec2 t, float angle, glm::vec2 s) {
    float c = std::cos(angle), sn = std::sin(angle);
    glm::mat3 m(1);
    // glm indexes columns, so these are the images of the x axis, the y axis and the origin.
    m[0] = glm::vec3(c * s.x, sn * s.x, 0);
    m[1] = glm::vec3(-sn * s.y, c * s.y, 0);
    m[2] = glm::vec3(t, 1);
    return m;
}

}  // namespace

// Moves one corner and keeps the opposite one: with pivot 0.5, size 100 and position 0, changing
// the offset from -50 to -30 gives size 80 and position 10, so offsetMax() stays 50.
void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (glm::vec2(1) - pivot);
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

void RectTransform::Stretch() {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    anchoredPosition = glm::vec2(0);
    sizeDelta = glm::vec2(0);
}

UiRect RectTransform::rect() const {
    return layout().rect;
}

UiLayout RectTransform::layout() const {
    return LayoutOf(gameObject());
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    UiLayout l = layout();
    glm::vec2 a = l.rect.min, b = l.rect.max();
    return {Apply(l.toCanvas, a), Apply(l.toCanvas, {a.x, b.y}), Apply(l.toCanvas, b),
            Apply(l.toCanvas, {b.x, a.y})};
}

std::array<glm::vec2, 4> RectTransform::GetScreenCorners() const {
    auto c = GetWorldCorners();
    float s = scaleFactor();
    for (auto& p : c) p *= s;
    return c;
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    UiLayout l = layout();
    // A determinant near zero has no usable inverse; `local` is left unwritten then.
    if (std::abs(glm::determinant(l.toCanvas)) < 1e-12f) return false;
    local = Apply(glm::inverse(l.toCanvas), screen / scaleFactor());
    return true;
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    return Apply(layout().toCanvas, local) * scaleFactor();
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

// Solves ChildLayout's pivotPos for anchoredPosition, so the two formulas must change together.
glm::vec2 RectTransform::AnchoredPositionFor(glm::vec2 parentLocalPoint) const {
    const Object* parent = gameObject().parent();
    UiRect pr = parent ? LayoutOf(*parent).rect : UiRect{};
    glm::vec2 aMin = pr.min + anchorMin * pr.size;
    glm::vec2 aMax = pr.min + anchorMax * pr.size;
    return parentLocalPoint - (aMin + (aMax - aMin) * pivot);
}

Canvas* RectTransform::canvas() const {
    return RootCanvasOf(gameObject());
}

float RectTransform::scaleFactor() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

Canvas* RootCanvasOf(const Object& o) {
    Canvas* found = nullptr;
    // Runs to the top without stopping at a match, so the highest canvas wins over nested ones.
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = FirstUiTagged<Canvas>(*p, kUiCanvasTag)) found = c;
    return found;
}

UiLayout ChildLayout(const Object& o, const UiLayout& parent) {
    auto* rt = FirstUiTagged<RectTransform>(o, kUiRectTransformTag);
    if (!rt) return parent;
    const UiRect& pr = parent.rect;
    // Example on one axis: a parent from -100 of size 200, anchors 0 and 1, sizeDelta -20 and
    // pivot 0.5 give size 180, pivotPos 0 and a rectangle starting at -90.
    glm::vec2 aMin = pr.min + rt->anchorMin * pr.size;
    glm::vec2 aMax = pr.min + rt->anchorMax * pr.size;
    glm::vec2 size = (aMax - aMin) + rt->sizeDelta;
    glm::vec2 pivotPos = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;

    const Transform& t = o.transform();
    glm::vec3 s = t.localScale();
    glm::vec3 xAxis = t.localRotation() * glm::vec3(1, 0, 0);
    float angle = std::atan2(xAxis.y, xAxis.x);

    UiLayout out;
    out.rect = UiRect{-rt->pivot * size, size};
    // Applied right to left: local space to the parent's, then the parent's to the canvas.
    out.toCanvas = parent.toCanvas * LocalMatrix(pivotPos, angle, {s.x, s.y});
    return out;
}

UiLayout LayoutOf(const Object& o) {
    // A root canvas ends the recursion; a nested one is laid out like an ordinary child.
    if (auto* c = FirstUiTagged<Canvas>(o, kUiCanvasTag); c && c->isRootCanvas())
        return c->rootLayout();
    if (!o.parent()) return ChildLayout(o, UiLayout{});
    return ChildLayout(o, LayoutOf(*o.parent()));
}

}  // namespace eng
