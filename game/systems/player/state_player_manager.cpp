/*
 * Runs the player's side of the movement states. Entering one of them also drives the controller
 * machine, so game code asks this machine for a change and the motor's controller follows. Button
 * presses are passed to the current state, which decides on the next one.
 */
#include "player/state_player_manager.h"

#include <string>

#include "scene/world.h"

void StatePlayerManager::Awake() {
    StatePlayerMachine::Awake();
    InitState(EPlayerState::Default, &state_Default);
    InitState(EPlayerState::StationnaryFly, &state_StationnaryFly);
    InitState(EPlayerState::Fly, &state_Fly);
    InitState(EPlayerState::FlyTurbo, &state_FlyTurbo);
    InitState(EPlayerState::Gliding, state_Gliding);
}

void StatePlayerManager::Start() {
    // Entering Default needs the controller machine, which fills its own state list in Awake, so
    // the first transition waits for Start.
    SetState(EPlayerState::Default);
}

bool StatePlayerManager::InitState(EPlayerState value, BaseStatePlayer* state) {
    if (!StatePlayerMachine::InitState(value, state)) return false;
    state->Init(player());
    return true;
}

BaseStatePlayer* StatePlayerManager::_SetState(EPlayerState newState) {
    const int index = ComputeStateIndex(newState);
    if (index > 0 && size_t(index) < _listStates.size() && _listStates[size_t(index)])
        world().log().Info("[StatePlayerManager] " + std::string(EnumName(CurrentStateEnum)) +
                           " -> " + std::string(EnumName(newState)));
    return StatePlayerMachine::_SetState(newState);
}

BaseStatePlayer* StatePlayerManager::SetState(EPlayerState newState) {
    // A hover asked for without armor ends in Default. The inner SetState raises the event first,
    // and this outer call then raises it again with the same value.
    StatePlayerMachine::SetState(newState);
    // The state current now: an entered state may have redirected.
    OnChangeState.Invoke(CurrentStateEnum);
    return CurrentStateScript;
}

void StatePlayerManager::OnInputJump() {
    if (CurrentStateScript) CurrentStateScript->OnInputJump();
}

void StatePlayerManager::OnInputCrouch() {
    if (CurrentStateScript) CurrentStateScript->OnInputCrouch();
}
