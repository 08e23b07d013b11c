/*
 * Turns the position of one pointer into a stick direction and moves the handle to match. The
 * first press claims the stick by storing its pointer id, and other pointers are ignored until
 * that one is released or the component is disabled. Track computes the raw input on press and
 * drag; Direction applies the snapping only when it is read.
 */
#include "ui/joystick.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "scene/object.h"
#include "scene/world.h"
#include "ui/canvas.h"
#include "ui/ui_system.h"

namespace eng {

namespace {

// Angle in degrees between two vectors, 0..180.
float AngleBetween(glm::vec2 a, glm::vec2 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0 || lb <= 0) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f)));
}

float Sign(float v) {
    return v > 0 ? 1.f : v < 0 ? -1.f : 0.f;
}

}  // namespace

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.get()) return b;
    return gameObject().GetComponent<RectTransform>();
}

bool Joystick::IsInteractable() const {
    return GroupsAllowInteraction(gameObject());
}

glm::vec2 Joystick::Direction() const {
    glm::vec2 d = input_;
    if (d == glm::vec2(0)) return d;
    if (snapX) {
        if (axisOptions == JoystickAxis::Both) {
            // Input (0.3, 0.9) is about 18 degrees from vertical, so x snaps to 0; it is about 72
            // from horizontal, so y snaps to 1. With both snaps on, a diagonal gives (1, 1), which
            // is longer than one.
            float a = AngleBetween(input_, {0, 1});
            d.x = (a < 22.5f || a > 157.5f) ? 0.f : Sign(input_.x);
        } else {
            d.x = Sign(input_.x);
        }
    }
    if (snapY) {
        if (axisOptions == JoystickAxis::Both) {
            float a = AngleBetween(input_, {1, 0});
            d.y = (a < 22.5f || a > 157.5f) ? 0.f : Sign(input_.y);
        } else {
            d.y = Sign(input_.y);
        }
    }
    return d;
}

void Joystick::ShowBackground(bool on) {
    RectTransform* bg = background.get();
    // A background on the joystick's own object is left active, since deactivating it would
    // disable this component too.
    if (mode == JoystickMode::Floating && bg && &bg->gameObject() != &gameObject())
        bg->gameObject().SetActive(on);
}

void Joystick::Start() {
    ShowBackground(false);
}

void Joystick::Release() {
    pointerId_ = -1;
    input_ = glm::vec2(0);
    if (RectTransform* h = handle.get()) h->anchoredPosition = glm::vec2(0);
}

void Joystick::OnDisable() {
    Release();
    // A whole object going inactive hides its children already.
    if (gameObject().activeInHierarchy()) ShowBackground(false);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId_ >= 0 || !IsInteractable()) return;
    pointerId_ = e.pointerId;
    if (mode == JoystickMode::Floating) {
        RectTransform* bg = background.get();
        Object* parent = bg ? bg->gameObject().parent() : nullptr;
        auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        glm::vec2 local;
        if (bg && parentRect && parentRect->ScreenToLocal(e.position, local)) {
            // The background has to move before Track runs, because Track measures the pointer
            // against its rectangle.
            bg->anchoredPosition = bg->AnchoredPositionFor(local);
            ShowBackground(true);
        }
    }
    Track(e.position);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Track(e.position);
    // Raised after Track, so listeners read the new direction.
    if (UiSystem* ui = world().Get<UiSystem>()) ui->onJoystickDrag.Invoke(*this);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Release();
    ShowBackground(false);
}

void Joystick::Track(glm::vec2 screen) {
    RectTransform* bg = Background();
    glm::vec2 local;
    if (!bg || !bg->ScreenToLocal(screen, local)) return;
    UiRect r = bg->rect();
    glm::vec2 radius = r.size * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    // Dividing by the half size makes the rectangle's edges -1 and 1 on each axis. The unused axis
    // is cleared before the length is taken, so it counts neither for the dead zone nor for the
    // limit of 1.
    glm::vec2 in = (local - r.center()) / radius;
    if (axisOptions == JoystickAxis::Horizontal) in.y = 0;
    if (axisOptions == JoystickAxis::Vertical) in.x = 0;
    float mag = glm::length(in);
    if (mag <= deadZone)
        in = glm::vec2(0);
    else if (mag > 1)
        in /= mag;
    input_ = in;
    // The handle follows the limited input: 150 units out on a radius of 100 gives input 1, and
    // the handle stops at 100 times handleRange.
    if (RectTransform* h = handle.get()) h->anchoredPosition = in * radius * handleRange;
}

}  // namespace eng
