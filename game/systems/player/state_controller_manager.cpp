/*
 * Links the controller states to the character motor. Awake registers the states and finds the
 * motor, SetState makes the machine's current state the motor's controller, and Update refreshes
 * moveInputRawJoystick, which the states use for movement. Jump and crouch presses go straight to
 * the current state.
 */
#include "player/state_controller_manager.h"

#include <cmath>
#include <string>

#include "core/game_flow.h"
#include "platform/input.h"
#include "scene/object.h"
#include "scene/world.h"

void StateControllerManager::Awake() {
    StateControllerMachine::Awake();
    InitState(EControllerState::Default, &state_Default);
    InitState(EControllerState::StationnaryFly, &state_StationnaryFly);
    InitState(EControllerState::Fly, &state_Fly);
    InitState(EControllerState::FlyTurbo, state_FlyTurbo);
    InitState(EControllerState::Gliding, state_Gliding);
    motor = eng::RefOf(gameObject().GetComponent<eng::CharacterMotor>());
}

bool StateControllerManager::InitState(EControllerState value, BaseStateController* state) {
    // Init goes through the pointer, so it runs only after the base has accepted the state; the
    // slots for FlyTurbo and Gliding hold null by default.
    if (!StateControllerMachine::InitState(value, state)) return false;
    state->Init(player());
    return true;
}

void StateControllerManager::Update() {
    StateControllerMachine::Update();
    // Without a game flow (tools, tests) the input always counts.
    GameFlow* g = game();
    const bool live =
        !g || g->state() == GameFlow::States::Playing || g->state() == GameFlow::States::Win;
    if (!live) {
        // Zeroed, not just left alone, so that a stick held when play stops does not keep the body
        // moving.
        moveInputRawJoystick = glm::vec2(0);
        return;
    }
    glm::vec2 input(0);
    // Stick and keys add up: 0.5 from one and 1 from the other give 1.5 on that axis.
    if (eng::Joystick* j = moveJoystick.get()) input += j->Direction();
    if (auto* keys = world().Get<eng::Input>())
        input += glm::vec2(keys->GetAxis("Horizontal"), keys->GetAxis("Vertical"));
    // One bad reading must not leave the motor moving by NaN for good.
    moveInputRawJoystick = std::isfinite(input.x) && std::isfinite(input.y) ? input : glm::vec2(0);
}

void StateControllerManager::OnDestroy() {
    // The motor may outlive the states it points at.
    if (eng::CharacterMotor* m = motor.get()) {
        // The states are members and die with this component. A controller that belongs to someone
        // else is left in place.
        for (BaseStateController* s : _listStates)
            if (s && m->CharacterController == s) m->CharacterController = nullptr;
    }
    StateControllerMachine::OnDestroy();
}

BaseStateController* StateControllerManager::_SetState(EControllerState newState) {
    const int index = ComputeStateIndex(newState);
    // Logged before the transition, while CurrentStateEnum still names the old state. An index of
    // 0 or an empty slot writes no line.
    if (index > 0 && size_t(index) < _listStates.size() && _listStates[size_t(index)])
        world().log().Info("[StateControllerManager] " + std::string(EnumName(CurrentStateEnum)) +
                           " -> " + std::string(EnumName(newState)));
    return StateControllerMachine::_SetState(newState);
}

BaseStateController* StateControllerManager::SetState(EControllerState newState) {
    StateControllerMachine::SetState(newState);
    // Must follow the machine's transition, since CurrentStateScript is the old state until then.
    if (eng::CharacterMotor* m = motor.get()) m->CharacterController = CurrentStateScript;
    OnChangeState.Invoke(newState);
    return CurrentStateScript;
}

void StateControllerManager::OnInputJump() {
    if (CurrentStateScript) CurrentStateScript->OnJumpInput();
}

void StateControllerManager::OnInputCrouch() {
    if (CurrentStateScript) CurrentStateScript->OnCrouchInput();
}
