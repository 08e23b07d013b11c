// The four player states: walking (Default), hovering (StationnaryFly),
// flying (Fly) and turbo flying (FlyTurbo). Their entries and exits set the
// controller state, the thrusters, the animator's flags and the thruster
// sounds; their buttons move between them.
#pragma once

#include "events/event.h"
#include "player/base_state_player.h"

class StatePlayer_Default : public BaseStatePlayer {
    ENG_TYPE(StatePlayer_Default, BaseStatePlayer)
  public:
    void OnEnterState() override;
};

class StatePlayer_StationnaryFly : public BaseStatePlayer {
    ENG_TYPE(StatePlayer_StationnaryFly, BaseStatePlayer)
  public:
    // Without the armor worn the hover is refused and the armor called instead.
    void OnEnterState() override;
    void OnExitState() override;
    void OnInputJump() override;
    void OnInputCrouch() override;
};

class StatePlayer_Fly : public BaseStatePlayer {
    ENG_TYPE(StatePlayer_Fly, BaseStatePlayer)
  public:
    // Raised on every entry into flight.
    static eng::Event<>& OnFly();

    void OnEnterState() override;
    void OnExitState() override;
    void OnInputJump() override;
    void OnInputCrouch() override;
};

class StatePlayer_FlyTurbo : public BaseStatePlayer {
    ENG_TYPE(StatePlayer_FlyTurbo, BaseStatePlayer)
  public:
    // The turbo's target speed before the fly-speed bonus.
    float desiredSpeed = 30;

    void OnEnterState() override;
    void OnExitState() override;
    void OnInputCrouch() override;

    static void Reflect(eng::Fields<StatePlayer_FlyTurbo>& f) {
        f("desiredSpeed", &StatePlayer_FlyTurbo::desiredSpeed);
    }
};
