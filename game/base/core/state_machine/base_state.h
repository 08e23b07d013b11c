// BaseState: one state of a BaseStateMachine. A plain object (not a
// component): the machine calls enter when it becomes current, update every
// frame while it is, and exit when the machine leaves it.
#pragma once

class BaseState {
  public:
    virtual ~BaseState() = default;

    virtual void OnEnterState() {}
    virtual void OnUpdateState() {}
    virtual void OnExitState() {}
};
