// BaseStateMachine: a component holding one state per value of an enum, in a
// list indexed by the enum's integer value (index 0, the "none" value, stays
// empty), and running the current state's enter, update and exit.
//
// Ownership: the states belong to the machine. A subclass keeps them as its
// own members (plain values or std::unique_ptr), so they live exactly as long
// as the machine, and registers them from its wake hook, after the base one,
// with InitState in ascending enum order. The list only points at them.
//
// ENG_TYPE cannot take a template with a comma, so a subclass names its base
// through an alias:
//   using Base = BaseStateMachine<BaseStatePlayer, EPlayerState>;
//   ENG_TYPE(StatePlayerManager, Base)
//
// EnumType must provide `std::string_view EnumName(EnumType)` next to it
// (found by argument-dependent lookup) for the log lines.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/ks_behaviour.h"
#include "core/state_machine/base_state.h"

template <class StateType, class EnumType>
class BaseStateMachine : public KSBehaviour {
    ENG_TYPE(BaseStateMachine, KSBehaviour)
    static_assert(std::is_base_of_v<BaseState, StateType>, "states derive from BaseState");
    static_assert(std::is_enum_v<EnumType>, "states are indexed by an enum");

  public:
    // The current state's value and object (0 and nothing before the first transition).
    EnumType CurrentStateEnum{};
    StateType* CurrentStateScript = nullptr;

    // Base wake, then room for the states and the empty entry of value 0.
    void Awake() override {
        KSBehaviour::Awake();
        _listStates.reserve(10);
        _listStates.push_back(nullptr);
    }

    // Every frame: the current state's update. Overrides call this first.
    void Update() override {
        if (CurrentStateScript) CurrentStateScript->OnUpdateState();
    }

    // The state current afterwards. Setting the current value again only
    // warns; use ForceSetState to re-run exit and enter.
    virtual StateType* SetState(EnumType newState) {
        if (ComputeStateIndex(CurrentStateEnum) == ComputeStateIndex(newState)) {
            world().log().Warning("You are already in state " + std::string(EnumName(newState)));
            return GetState(CurrentStateEnum);
        }
        return _SetState(newState);
    }

    // The transition even when `newState` is current; skips SetState overrides.
    virtual StateType* ForceSetState(EnumType newState) { return _SetState(newState); }

    // The state registered for `enumState`; nothing (with an error line) when
    // the value is past the end of the list.
    virtual StateType* GetState(EnumType enumState) {
        int index = ComputeStateIndex(enumState);
        if (index >= 0 && size_t(index) < _listStates.size()) return _listStates[size_t(index)];
        world().log().Error("Out of bound : " + std::to_string(index) + ". " +
                            std::string(EnumName(enumState)));
        return nullptr;
    }

    // Inserts `scriptState` at index (int)enumState, shifting later entries
    // (so registrations go in ascending order). False, and nothing
    // registered, for a null state or an index past the end.
    virtual bool InitState(EnumType enumState, StateType* scriptState) {
        if (!scriptState) return false;
        int index = ComputeStateIndex(enumState);
        if (index < 0 || size_t(index) > _listStates.size()) {
            world().log().Error("Cannot register state " + std::string(EnumName(enumState)) +
                                " at " + std::to_string(index) + ": the list holds " +
                                std::to_string(_listStates.size()) + " entries");
            return false;
        }
        _listStates.insert(_listStates.begin() + index, scriptState);
        return true;
    }

    static int ComputeStateIndex(EnumType e) { return static_cast<int>(e); }

  protected:
    // Exit the old state, store the new one, enter it. The enter may itself
    // change state; the state current at the end is returned. A value with no
    // registered state (none, out of range, an empty entry) is refused with an
    // error line and the current state is returned unchanged.
    virtual StateType* _SetState(EnumType newState) {
        int index = ComputeStateIndex(newState);
        if (index <= 0 || size_t(index) >= _listStates.size() || !_listStates[size_t(index)]) {
            world().log().Error("No state registered for " + std::string(EnumName(newState)) +
                                " (" + std::to_string(index) + "), staying in " +
                                std::string(EnumName(CurrentStateEnum)));
            return CurrentStateScript;
        }
        if (CurrentStateScript) CurrentStateScript->OnExitState();
        CurrentStateEnum = newState;
        CurrentStateScript = _listStates[size_t(index)];
        CurrentStateScript->OnEnterState();
        return CurrentStateScript;
    }

    std::vector<StateType*> _listStates;
};
