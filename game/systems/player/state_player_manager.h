// StatePlayerManager: the player machine. Holds the four player states, sets
// Default on its first frame and hands the jump and crouch buttons to the
// current state. The jump and crouch entry points of the controls call it
// first and the controller machine second.
#pragma once

#include "core/state_machine/base_state_machine.h"
#include "events/event.h"
#include "player/e_player_state.h"
#include "player/state_player_states.h"

using StatePlayerMachine = BaseStateMachine<BaseStatePlayer, EPlayerState>;

class StatePlayerManager : public StatePlayerMachine {
    ENG_TYPE(StatePlayerManager, StatePlayerMachine)
  public:
    StatePlayer_Default state_Default;
    StatePlayer_StationnaryFly state_StationnaryFly;
    StatePlayer_Fly state_Fly;
    StatePlayer_FlyTurbo state_FlyTurbo;
    // No state exists for Gliding.
    BaseStatePlayer* state_Gliding = nullptr;

    // The state current after each SetState (also when nothing changed).
    eng::Event<EPlayerState> OnChangeState;

    void Awake() override;
    void Start() override;

    bool InitState(EPlayerState value, BaseStatePlayer* state) override;
    BaseStatePlayer* SetState(EPlayerState newState) override;

    void OnInputJump();
    void OnInputCrouch();

    static void Reflect(eng::Fields<StatePlayerManager>& f) {
        f("state_FlyTurbo", &StatePlayerManager::state_FlyTurbo);
    }

  protected:
    BaseStatePlayer* _SetState(EPlayerState newState) override;
};
