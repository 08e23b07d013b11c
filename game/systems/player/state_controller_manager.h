// StateControllerManager: the controller machine. Keeps one controller state
// per EControllerState and makes the current one the character motor's
// controller; reads the move input every frame (the on-screen joystick plus
// the "Horizontal"/"Vertical" axes) while the game is playing.
#pragma once

#include "core/state_machine/base_state_machine.h"
#include "events/event.h"
#include "motor/character_motor.h"
#include "player/e_controller_state.h"
#include "player/state_controller_default.h"
#include "player/state_controller_fly.h"
#include "player/state_controller_stationnary_fly.h"
#include "ui/joystick.h"

using StateControllerMachine = BaseStateMachine<BaseStateController, EControllerState>;

class StateControllerManager : public StateControllerMachine {
    ENG_TYPE(StateControllerManager, StateControllerMachine)
  public:
    StateController_Default state_Default;
    StateController_StationnaryFly state_StationnaryFly;
    StateController_Fly state_Fly;
    // No state exists for these two.
    BaseStateController* state_FlyTurbo = nullptr;
    BaseStateController* state_Gliding = nullptr;

    // This frame's move input: x to the right, y forward, not clamped.
    glm::vec2 moveInputRawJoystick{0};
    // The on-screen move joystick (set by the controls when they wake).
    eng::Ref<eng::Joystick> moveJoystick;
    // The character motor on the same object.
    eng::Ref<eng::CharacterMotor> motor;
    eng::Event<EControllerState> OnChangeState;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool InitState(EControllerState value, BaseStateController* state) override;
    // The machine's transition, then the motor's controller and the change event
    // (both also when the state did not change).
    BaseStateController* SetState(EControllerState newState) override;

    void OnInputJump();
    void OnInputCrouch();

    static void Reflect(eng::Fields<StateControllerManager>& f) {
        f("state_Default", &StateControllerManager::state_Default)(
            "state_StationnaryFly", &StateControllerManager::state_StationnaryFly)(
            "state_Fly", &StateControllerManager::state_Fly)("moveJoystick",
                                                             &StateControllerManager::moveJoystick);
    }

  protected:
    BaseStateController* _SetState(EControllerState newState) override;
};
