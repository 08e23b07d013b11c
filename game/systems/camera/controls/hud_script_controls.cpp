/*
 * Plays script commands on the HUD through a forwarding service that the World keeps after the HUD
 * is gone. Stick and drag commands become two separate scripted pointers in the Input, while
 * button commands go to the hold handlers or to the button's own events. State carries over
 * between calls: the swipe finger stays down while drags keep arriving, and LateUpdate lifts it
 * and ends scripted fire clicks. LateUpdate must therefore run after the script commands of the
 * frame.
 */
#include "camera/controls/hud_script_controls.h"

#include <array>
#include <memory>
#include <string>

#include "camera/controls/button_manager_tps.h"
#include "camera/controls/joystick_manager_tps.h"
#include "core/script_button_press.h"
#include "platform/input.h"
#include "scene/object.h"
#include "ui/canvas.h"
#include "ui/ui_system.h"

namespace {

// The World's ScriptControls entry. The World cannot drop a service, so the
// entry outlives the HUD and forwards to whichever HudScriptControls holds
// it; without one it does what the runner does when there is no service.
class HudScriptControlsService : public ScriptControls {
  public:
    explicit HudScriptControlsService(eng::World& world) : world_(world) {}
    eng::Ref<HudScriptControls> target;

    void Stick(glm::vec2 d) override {
        if (HudScriptControls* t = target.get()) return t->Stick(d);
        if (auto* in = world_.Get<eng::Input>()) {
            in->SetAxis("Horizontal", d.x);
            in->SetAxis("Vertical", d.y);
        }
    }
    bool Button(std::string_view name, ButtonAction a) override {
        HudScriptControls* t = target.get();
        return t && t->Button(name, a);
    }
    void Drag(glm::vec2 d) override {
        if (HudScriptControls* t = target.get()) return t->Drag(d);
        world_.log().Warning("[HudScriptControls] no swipe area to drag");
    }

  private:
    eng::World& world_;
};

// The background is preferred because its centre and size define where the scripted finger lands
// and how far it moves; the joystick's own rect is the fallback.
eng::RectTransform* StickRect(eng::Joystick& j) {
    if (eng::RectTransform* b = j.background.get()) return b;
    return j.gameObject().GetComponent<eng::RectTransform>();
}

}  // namespace

void HudScriptControls::Awake() {
    KSBehaviour::Awake();
    // The cast gives null both when no service is registered and when the registered one is of
    // another type; a new forwarding entry is added in either case.
    auto* service = dynamic_cast<HudScriptControlsService*>(world().Get<ScriptControls>());
    if (!service) {
        auto made = std::make_shared<HudScriptControlsService>(world());
        service = made.get();
        world().Add<ScriptControls>(made);
    }
    // Like the managers: the first HUD keeps it.
    if (!service->target) service->target = eng::RefOf(this);
}

void HudScriptControls::OnDestroy() {
    auto* service = dynamic_cast<HudScriptControlsService*>(world().Get<ScriptControls>());
    // Only the HUD the entry points to may clear it, so destroying a second HUD leaves the first
    // one connected.
    if (service && service->target.get() == this) service->target.reset();
    KSBehaviour::OnDestroy();
}

void HudScriptControls::Stick(glm::vec2 direction) {
    auto* in = world().Get<eng::Input>();
    JoystickManagerTPS* m = JoystickManagerTPS::Instance(world());
    eng::Joystick* j = m ? m->moveJoystick.get() : nullptr;
    if (!in) return;
    // With no on-screen stick to touch, the direction goes straight to the axes that the move
    // input reads.
    if (!j) {
        in->SetAxis("Horizontal", direction.x);
        in->SetAxis("Vertical", direction.y);
        return;
    }
    const eng::Pointer* finger = in->pointer(kStickPointer);
    // A zero direction means letting go: the finger is lifted where it last was, and nothing
    // happens if there is none.
    if (direction == glm::vec2(0)) {
        if (finger) in->PointerUp(kStickPointer, finger->position);
        return;
    }
    eng::RectTransform* rt = StickRect(*j);
    if (!rt) return;
    const eng::UiRect r = rt->rect();
    // A new finger unless the stick is already following this one.
    if (!finger || finger->phase == eng::PointerPhase::Ended ||
        (finger->phase != eng::PointerPhase::Began && j->pointerId() != kStickPointer))
        in->PointerDown(kStickPointer, rt->LocalToScreen(r.center()));
    // Half the rect size turns a direction into an offset from the centre. On a 200 by 200 rect,
    // (1, 0) lands 100 units to the right, on the edge, and (0.5, 0) lands 50 units out.
    in->PointerMove(kStickPointer, rt->LocalToScreen(r.center() + direction * r.size * 0.5f));
}

std::optional<glm::vec2> HudScriptControls::FreeSwipePoint() const {
    JoystickManagerTPS* m = JoystickManagerTPS::Instance(world());
    eng::SwipeArea* area = m ? m->cameraSwipeArea.get() : nullptr;
    auto* ui = world().Get<eng::UiSystem>();
    auto* in = world().Get<eng::Input>();
    if (!area || !ui || !in) return std::nullopt;
    const glm::vec2 screen(float(in->screenWidth), float(in->screenHeight));
    // Screen fractions tried in order until a raycast returns the swipe area itself, so the press
    // does not land on another widget. On a 1920 by 1080 screen the first spot is (960, 648).
    static constexpr std::array<glm::vec2, 6> kSpots = {
        {{0.5f, 0.6f}, {0.5f, 0.8f}, {0.3f, 0.6f}, {0.7f, 0.6f}, {0.5f, 0.45f}, {0.5f, 0.95f}}};
    for (glm::vec2 f : kSpots)
        if (ui->Raycast(f * screen) == &area->gameObject()) return f * screen;
    return std::nullopt;
}

void HudScriptControls::Drag(glm::vec2 deltaReferencePixels) {
    auto* in = world().Get<eng::Input>();
    if (!in) return;
    const eng::Pointer* finger = in->pointer(kSwipePointer);
    // A finger is put down only when none is active; otherwise the drag goes on from swipePos_, so
    // successive calls add up to one continuous swipe.
    if (!finger || finger->phase == eng::PointerPhase::Ended) {
        std::optional<glm::vec2> spot = FreeSwipePoint();
        if (!spot) {
            world().log().Warning("[HudScriptControls] no free spot on the swipe area");
            return;
        }
        swipePos_ = *spot;
        in->PointerDown(kSwipePointer, swipePos_);
    }
    eng::Canvas* c = eng::RootCanvasOf(gameObject());
    // The scale factor converts reference pixels to screen pixels: at 1.5 a delta of 40 moves the
    // finger by 60. Without a canvas the delta is used as it is.
    swipePos_ += deltaReferencePixels * (c ? c->scaleFactor() : 1.f);
    in->PointerMove(kSwipePointer, swipePos_);
    draggedThisFrame_ = true;
}

bool HudScriptControls::Button(std::string_view name, ButtonAction action) {
    std::optional<HudButton> kind = HudButtonFromName(name);
    ButtonManagerTPS* m = ButtonManagerTPS::Instance(world());
    eng::Button* b = kind && m ? m->ButtonOf(*kind) : nullptr;
    if (!b) return false;
    // When the on-screen check fails the press is dropped but the result is still true; false is
    // left for a name or button that could not be resolved.
    if (!ScriptButtonOnScreen(world(), b, name, {"[HudScriptControls]"})) return true;
    // The enumerator's value is the bit position in both masks, so Jump, at 3, uses bit value 8.
    const int index = int(*kind);
    if (ButtonEventHandler* h = m->HoldHandlerOf(*kind)) {
        if (action == ButtonAction::Up) {
            h->Release(PressSource::Script);
        } else {
            h->Press(PressSource::Script);
            // A click holds through this frame's update, so the wish is seen once.
            if (action == ButtonAction::Click) releaseAtFrameEnd_ |= 1u << index;
        }
        return true;
    }
    switch (action) {
        case ButtonAction::Down:
            heldClicks_ |= 1u << index;
            b->onPointerDown.Invoke();
            break;
        case ButtonAction::Up: {
            // Read before the bit is cleared. An Up without an earlier Down raises onPointerUp but
            // no click, and a button that stopped being interactable in between does not click
            // either.
            const bool wasDown = heldClicks_ & (1u << index);
            heldClicks_ &= ~(1u << index);
            b->onPointerUp.Invoke();
            if (wasDown && b->IsInteractable()) b->onClick.Invoke();
            break;
        }
        case ButtonAction::Click:
            if (b->IsInteractable()) b->onClick.Invoke();
            break;
    }
    return true;
}

void HudScriptControls::LateUpdate() {
    if (auto* in = world().Get<eng::Input>()) {
        // A drag that was not continued this frame lifts the finger.
        const eng::Pointer* finger = in->pointer(kSwipePointer);
        // Tested before the flag is reset below, since the flag says whether Drag ran since the
        // last LateUpdate.
        if (finger && finger->phase != eng::PointerPhase::Ended && !draggedThisFrame_)
            in->PointerUp(kSwipePointer, finger->position);
    }
    draggedThisFrame_ = false;
    if (releaseAtFrameEnd_ == 0) return;
    // The mask is copied and cleared before the handlers run, so a click that a release listener
    // asks for is kept for the next LateUpdate instead of being wiped.
    const unsigned release = releaseAtFrameEnd_;
    releaseAtFrameEnd_ = 0;
    if (ButtonManagerTPS* m = ButtonManagerTPS::Instance(world()))
        for (HudButton kind : kHudButtons)
            if (release & (1u << int(kind)))
                if (ButtonEventHandler* h = m->HoldHandlerOf(kind)) h->Release(PressSource::Script);
}
