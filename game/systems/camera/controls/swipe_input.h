// SwipeInput: the one place the camera reads its turning input from. It sits
// next to the full-screen SwipeArea and adds up, for the current frame, the
// finger (or mouse) drag on that area and the gamepad's right stick, which
// turns the view as a steady drag of `stickSpeed` screens per second at full
// deflection (same sign as a finger: pushing up drags up). Scripted drags go
// through the SwipeArea as a pointer, so they count as finger drags.
#pragma once

#include <glm/vec2.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "ui/swipe_area.h"

class SwipeInput : public KSBehaviour {
    ENG_TYPE(SwipeInput, KSBehaviour)
  public:
    // The finger surface (null: the SwipeArea on this object, found on wake).
    eng::Ref<eng::SwipeArea> swipeArea;
    // Screen widths (x) and heights (y) per second at full deflection.
    glm::vec2 stickSpeed{0.5f, 0.3f};
    // Deflections below this read zero; above, the rest is rescaled to 0..1.
    float stickDeadZone = 0.2f;

    // This frame's drag in screen pixels, and as fractions of the screen
    // (x / screen width, y / screen height). Zero while switched off.
    glm::vec2 dragScreen() const;
    glm::vec2 dragFraction() const;
    // A finger is down on the area or the right stick is out of its dead zone.
    bool held() const;
    bool fingerHeld() const;
    // The right stick after the dead zone, -1..1 (zero without a gamepad).
    glm::vec2 stick() const;

    // The hold starting and ending (whichever source), and every drag in
    // screen pixels: each finger drag event, and the stick once per frame.
    eng::Event<> onPress;
    eng::Event<> onRelease;
    eng::Event<glm::vec2> onDrag;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<SwipeInput>& f) {
        f("swipeArea", &SwipeInput::swipeArea)("stickSpeed", &SwipeInput::stickSpeed);
        f("stickDeadZone", &SwipeInput::stickDeadZone);
    }

  private:
    glm::vec2 StickDragScreen() const;
    glm::vec2 ScreenSize() const;
    void Refresh();
    eng::Ref<eng::SwipeArea> listened_;
    bool held_ = false;
};
