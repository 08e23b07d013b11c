// CameraSwipeArea: the camera's view of the full-screen swipe surface. It sits
// next to the HUD's SwipeArea and SwipeInput (finger drags plus the gamepad's
// right stick) and gives the orbit camera, the target lock and the tutorial
// what they read: this frame's drag as screen fractions, whether a finger is
// down, when it last lifted, and a class-wide event on every drag.
#pragma once

#include <glm/vec2.hpp>

#include "camera/controls/swipe_input.h"
#include "core/ks_behaviour.h"
#include "events/event.h"

class CameraSwipeArea : public KSBehaviour {
    ENG_TYPE(CameraSwipeArea, KSBehaviour)
  public:
    // Raised on every drag, of any area (the tutorial waits for it).
    static inline eng::Event<> OnCameraDrag;

    // Where the drags come from (null: the SwipeInput on this object, found on wake).
    eng::Ref<SwipeInput> swipeInput;

    // A finger (or the right stick) is on the area.
    bool isInputHeld = false;
    // Despite the name: the game time of the last release.
    float timeSinceLastInput = 0;

    // This frame's drag: x = horizontal delta / screen width, y = vertical
    // delta / screen height; zero on a frame without a drag.
    glm::vec2 input() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // In lock mode a touch hands the view back to the orbit camera, and the
    // release picks the target again (the lock camera stays off).
    void OnPointerDown();
    void OnPointerUp();
    void OnDrag();

    // The area the camera reads: the one on the joystick manager's swipe
    // surface (added there when the HUD carries none), else any in the scene.
    static CameraSwipeArea* Find(eng::World& world);

    static void Reflect(eng::Fields<CameraSwipeArea>& f) {
        f("swipeInput", &CameraSwipeArea::swipeInput);
    }

  private:
    eng::Ref<SwipeInput> listened_;
};
