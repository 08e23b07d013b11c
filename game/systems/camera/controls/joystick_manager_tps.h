// JoystickManagerTPS: the scene's handle on the move stick and the camera
// swipe area. It hands the stick to the player's controller machine, which
// reads its direction every frame (plus the keyboard and left-stick axes),
// and lets the return to the base ship switch both off and on again.
#pragma once

#include <glm/vec2.hpp>

#include "camera/controls/swipe_input.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "ui/joystick.h"
#include "ui/swipe_area.h"

class StateControllerManager;

class JoystickManagerTPS : public KSBehaviour {
    ENG_TYPE(JoystickManagerTPS, KSBehaviour)
  public:
    // The first manager to wake; a later one warns and does not take over.
    static JoystickManagerTPS* Instance(const eng::World& world);
    // Raised at the end of every drag a stick of the interface handles.
    static eng::Event<>& OnDragJoystick();

    // The full-screen camera surface and the input the camera reads from it.
    eng::Ref<eng::SwipeArea> cameraSwipeArea;
    eng::Ref<SwipeInput> swipeInput;
    // The move stick (fixed), and a stick covering the screen that is
    // switched off on wake and that nothing switches on.
    eng::Ref<eng::Joystick> moveJoystick;
    eng::Ref<eng::Joystick> fullscreenJoystick;

    // The on-screen stick alone: -1..1 per axis after its dead zone.
    glm::vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }

    // The stick and the swipe area together; switching off releases both.
    void SetControlsEnabled(bool enabled);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<JoystickManagerTPS>& f) {
        f("cameraSwipeArea", &JoystickManagerTPS::cameraSwipeArea)("swipeInput",
                                                                   &JoystickManagerTPS::swipeInput);
        f("moveJoystick", &JoystickManagerTPS::moveJoystick)(
            "fullscreenJoystick", &JoystickManagerTPS::fullscreenJoystick);
    }

  private:
    // Gives the stick to the player's controller machine when it has none.
    void LinkPlayer();
    void ListenToDrags();
    bool _listeningToDrags = false;
};
