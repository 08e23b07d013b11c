// The enum-indexed state machine on a real World: transitions, re-entry,
// lookups past the end, nested transitions and values with no state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_machine/base_state_machine.h"
#include "scene/world.h"

namespace {

// Drives a small state machine whose states write each call into one shared event list, so tests
// can compare the exact order of exits, enters and updates. The machine registers its states when
// it wakes; tests then change state and read the events, the current value and the captured log.
// Enum values double as positions in the state list, so their order matters: NONE is 0, Walk to
// Glide are 1 to 5, and Swim is 6, one past the last entry.
enum class Mode { NONE, Walk, Hover, Fly, Turbo, Glide, Swim };

std::string_view EnumName(Mode m) {
    switch (m) {
        case Mode::NONE:
            return "NONE";
        case Mode::Walk:
            return "Walk";
        case Mode::Hover:
            return "Hover";
        case Mode::Fly:
            return "Fly";
        case Mode::Turbo:
            return "Turbo";
        case Mode::Glide:
            return "Glide";
        case Mode::Swim:
            return "Swim";
    }
    // Reached only by a number cast to Mode that matches no enumerator.
    return "?";
}

using Events = std::vector<std::string>;

struct ModeState : BaseState {
    std::string id;
    // Null until the machine wakes. The hooks below use it unchecked, so a state must get its list
    // before its first transition.
    Events* events = nullptr;
    std::function<void()> onEnter, onExit;
    void OnEnterState() override {
        events->push_back("enter " + id);
        // Runs after the event is recorded, so events of a transition started in here are listed
        // after this enter.
        if (onEnter) onEnter();
    }
    void OnUpdateState() override { events->push_back("update " + id); }
    void OnExitState() override {
        events->push_back("exit " + id);
        if (onExit) onExit();
    }
};

using ModeMachineBase = BaseStateMachine<ModeState, Mode>;

// Registers Walk..Glide (Swim is left without a state) from its wake hook.
class ModeMachine : public ModeMachineBase {
    ENG_TYPE(ModeMachine, ModeMachineBase)
  public:
    Events events;
    // The machine registers the addresses of these members, so the states live exactly as long as
    // the machine.
    ModeState walk, hover, fly, turbo, glide;

    void Awake() override {
        ModeMachineBase::Awake();
        int i = 0;
        for (ModeState* s : {&walk, &hover, &fly, &turbo, &glide}) {
            // The increment comes first, which skips NONE: walk gets 1 and glide gets 5. The list
            // in the loop must follow the enum order, or states would be stored under the wrong
            // values.
            s->id = std::string(EnumName(Mode(++i)));
            s->events = &events;
            InitState(Mode(i), s);
        }
    }
    size_t entries() const { return _listStates.size(); }
};

class StateMachine : public ::testing::Test {
  protected:
    StateMachine() {
        world.log().setEcho(false);
        world.log().setCapture(true);
        // No frame is run here; the tests rely on the states being registered as soon as the
        // component is added.
        m = world.CreateObject("player")->AddComponent<ModeMachine>();
    }
    eng::World world{eng::WorldOptions{}};
    ModeMachine* m;
};

TEST_F(StateMachine, WakesWithTheEmptyEntryAndOneEntryPerState) {
    // Five registered states plus the empty entry for NONE.
    EXPECT_EQ(m->entries(), 6u);
    EXPECT_EQ(m->CurrentStateEnum, Mode::NONE);
    EXPECT_EQ(m->CurrentStateScript, nullptr);
    EXPECT_EQ(m->GetState(Mode::NONE), nullptr);
    EXPECT_EQ(m->GetState(Mode::Fly), &m->fly);
    EXPECT_TRUE(world.log().captured().empty());
    // A null state is refused, and the list must not grow because of the attempt.
    EXPECT_FALSE(m->InitState(Mode::Swim, nullptr));
    EXPECT_EQ(m->entries(), 6u);
}

TEST_F(StateMachine, FirstTransitionOnlyEnters) {
    EXPECT_EQ(m->SetState(Mode::Walk), &m->walk);
    // There is no current state object yet, so nothing is exited.
    EXPECT_EQ(m->events, (Events{"enter Walk"}));
    EXPECT_EQ(m->CurrentStateEnum, Mode::Walk);
    EXPECT_EQ(m->CurrentStateScript, &m->walk);
}

TEST_F(StateMachine, TransitionExitsThenEnters) {
    m->SetState(Mode::Walk);
    m->events.clear();
    // The exit still sees the old value, the enter already the new one.
    Mode seenOnExit{}, seenOnEnter{};
    m->walk.onExit = [&] { seenOnExit = m->CurrentStateEnum; };
    m->hover.onEnter = [&] { seenOnEnter = m->CurrentStateEnum; };
    EXPECT_EQ(m->SetState(Mode::Hover), &m->hover);
    EXPECT_EQ(m->events, (Events{"exit Walk", "enter Hover"}));
    EXPECT_EQ(seenOnExit, Mode::Walk);
    EXPECT_EQ(seenOnEnter, Mode::Hover);
}

TEST_F(StateMachine, SettingTheCurrentValueAgain) {
    m->SetState(Mode::Fly);
    m->events.clear();

    EXPECT_EQ(m->SetState(Mode::Fly), &m->fly);
    EXPECT_TRUE(m->events.empty());  // neither exit nor enter
    // The count of one also shows that the first, real transition logged nothing.
    ASSERT_EQ(world.log().captured().size(), 1u);
    EXPECT_EQ(world.log().captured()[0].level, eng::LogLevel::Warning);
    EXPECT_EQ(world.log().captured()[0].text, "You are already in state Fly");

    // The forced variant skips the same-value check and runs the full exit and enter on the same
    // state.
    EXPECT_EQ(m->ForceSetState(Mode::Fly), &m->fly);
    EXPECT_EQ(m->events, (Events{"exit Fly", "enter Fly"}));
}

TEST_F(StateMachine, GetStatePastTheEndLogsTheIndexAndName) {
    EXPECT_EQ(m->GetState(Mode::Swim), nullptr);
    ASSERT_EQ(world.log().captured().size(), 1u);
    EXPECT_EQ(world.log().captured()[0].level, eng::LogLevel::Error);
    // Valid positions are 0 to 5, so 6 is the first index past the end.
    EXPECT_EQ(world.log().captured()[0].text, "Out of bound : 6. Swim");
}

TEST_F(StateMachine, NestedTransitionFromAnEnterWins) {
    m->SetState(Mode::Walk);
    m->events.clear();
    m->fly.onEnter = [&] { m->SetState(Mode::Turbo); };
    // The outer call exits Walk and enters Fly, whose hook moves on to Turbo before the outer call
    // returns. That call must then return the state current at that point, not the one it was
    // asked for, and must not set the value back to Fly.
    EXPECT_EQ(m->SetState(Mode::Fly), &m->turbo);
    EXPECT_EQ(m->events, (Events{"exit Walk", "enter Fly", "exit Fly", "enter Turbo"}));
    EXPECT_EQ(m->CurrentStateEnum, Mode::Turbo);
}

TEST_F(StateMachine, ValuesWithoutAStateAreRefused) {
    m->SetState(Mode::Glide);
    m->events.clear();
    // The two values fail differently: Swim lies past the end of the list, while NONE has an entry
    // that holds no state.
    for (Mode bad : {Mode::Swim, Mode::NONE}) {
        world.log().clearCaptured();
        EXPECT_EQ(m->SetState(bad), &m->glide) << EnumName(bad);
        EXPECT_EQ(m->ForceSetState(bad), &m->glide) << EnumName(bad);
        // One message from each of the two calls above.
        EXPECT_EQ(world.log().count("No state registered for " + std::string(EnumName(bad))), 2u);
    }
    // The refusal has to come before the exit, otherwise Glide would be left without a
    // replacement.
    EXPECT_TRUE(m->events.empty());
    EXPECT_EQ(m->CurrentStateEnum, Mode::Glide);
}

TEST_F(StateMachine, EachFrameUpdatesTheCurrentState) {
    // A frame with no current state must pass without touching the null state pointer.
    world.Frame(1.f / 60);
    EXPECT_TRUE(m->events.empty());  // nothing current yet
    m->SetState(Mode::Hover);
    m->events.clear();
    world.Frame(1.f / 60);
    world.Frame(1.f / 60);
    EXPECT_EQ(m->events, (Events{"update Hover", "update Hover"}));
}

}  // namespace
