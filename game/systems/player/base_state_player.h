// BaseStatePlayer: base of the player states, the movement modes the jump
// and crouch buttons choose between. Each picks the controller state that
// moves the body and switches the thrusters and their sounds.
#pragma once

#include "core/state_machine/base_state.h"
#include "player/tuned_state.h"
#include "scene/ref.h"

class ArmorSuitHandler;
class PlayerTPS;
class StateControllerManager;
class StatePlayerManager;

class BaseStatePlayer : public BaseState, public TunedState {
    ENG_TYPE(BaseStatePlayer, TunedState)
  public:
    eng::Ref<PlayerTPS> playerTPS;
    eng::Ref<StateControllerManager> controllerManager;

    // Keeps the player and the player's controller machine.
    virtual void Init(PlayerTPS* player);
    virtual void OnInputJump() {}
    virtual void OnInputCrouch() {}

  protected:
    StatePlayerManager* machine() const;
    ArmorSuitHandler* armor() const;
    void Boosters(bool on) const;
};
