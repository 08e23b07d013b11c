// The tutorial through the game's own controls from a fresh data folder: it
// shows its first step at once, every move of the script ends its step, the
// finished tutorial is stored and a later launch shows none of it. The
// action button's icon and caption follow what a press would do. A player a
// move ahead is never left with a finger over a button that is not there.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

TEST(Tutorial, TheScriptedMovesFinishItAndALaterLaunchShowsNone) {
    TempDir data;
    GameRun r = RunGame({"--headless", "--frames", "600", "--data-dir", data.str(), "--script",
                         ScenarioScript("tutorial_steps.txt")},
                        data.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto dump = [&](const char* name) { return ReadJson(data.path / name)["hud"]; };

    const nlohmann::json start = dump("tutorial_start.json");
    EXPECT_EQ(start["tutorialStep"], 1);
    EXPECT_EQ(start["tutorialText"], "Move with the left joystick!");

    struct Moment {
        const char* dump;
        int step;  // the step the tutorial is at
        const char* icon;
        const char* caption;
    };
    for (const Moment& m : {Moment{"tutorial_standing.json", 2, "arrow_up", "JUMP"},
                            Moment{"tutorial_jumped.json", 3, "shield", "ARMOR"},
                            Moment{"tutorial_called.json", 4, nullptr, nullptr},
                            Moment{"tutorial_armored_jump.json", 4, "hover", "HOVER"},
                            Moment{"tutorial_flying.json", 6, "bolt", "TURBO"}}) {
        SCOPED_TRACE(m.dump);
        const nlohmann::json h = dump(m.dump);
        EXPECT_EQ(h["tutorialStep"], m.step);
        if (m.icon) {
            EXPECT_EQ(h["actionIcon"], m.icon);
        }
        if (m.caption) {
            EXPECT_EQ(h["actionCaption"], m.caption);
        }
    }
    const nlohmann::json called = dump("tutorial_called.json");
    EXPECT_EQ(called["tutorialText"],
              "Now that you are wearing the armor, you can start flying by jumping twice!")
        << "the armor step ended on its own";

    const nlohmann::json done = dump("tutorial_done.json");
    EXPECT_EQ(done["tutorialStep"], 0);
    EXPECT_TRUE(done["tutorialText"].is_null());
    EXPECT_EQ(StoredValue(data.path, "TUTO_STEP1"), "8");

    GameRun again = RunGame({"--headless", "--frames", "90", "--data-dir", data.str(), "--dump",
                             (data.path / "relaunch.json").string()});
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json relaunch = ReadJson(data.path / "relaunch.json")["hud"];
    EXPECT_EQ(relaunch["tutorialStep"], 0);
    EXPECT_TRUE(relaunch["tutorialText"].is_null());
}

// A moment of a run ahead of the tutorial: the step reached, the hint on
// screen and the HUD button under its finger.
struct AheadMoment {
    const char* script;
    const char* dump;
    int stored;
    const char* hint;  // null: none on screen
    const char* over;  // null: no finger
    const char* state;
};

TEST(Tutorial, AMoveAheadNeverLeavesTheFingerOverNothing) {
    const AheadMoment moments[] = {
        // Interact holds the jump's place by the scout: the finger waits.
        {"tutorial_ahead.txt", "tutorial_ahead_scout.json", 2, nullptr, nullptr, "Default"},
        {"tutorial_ahead.txt", "tutorial_ahead_away.json", 2, "fingerJump", "jump", "Default"},
        // Already hovering when told to take off.
        {"tutorial_ahead.txt", "tutorial_ahead_hovering.json", 5, nullptr, nullptr,
         "StationnaryFly"},
        // Flying when told to press for the turbo: the press ends the step.
        {"tutorial_ahead.txt", "tutorial_ahead_flying.json", 5, "fingerJump", "jump", "Fly"},
        {"tutorial_ahead.txt", "tutorial_ahead_turbo.json", 6, nullptr, nullptr, "FlyTurbo"},
        // Turbo hides the jump button: its step does not wait for it.
        {"tutorial_turbo_first.txt", "tutorial_turbo_waiting.json", 5, nullptr, nullptr,
         "FlyTurbo"},
        {"tutorial_turbo_first.txt", "tutorial_turbo_passed.json", 6, nullptr, nullptr, "FlyTurbo"},
    };
    for (const char* script : {"tutorial_ahead.txt", "tutorial_turbo_first.txt"}) {
        TempDir data;
        GameRun r = RunGame({"--headless", "--frames", "600", "--data-dir", data.str(), "--script",
                             ScenarioScript(script)},
                            data.path);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        for (const AheadMoment& m : moments) {
            if (std::string(m.script) != script) continue;
            SCOPED_TRACE(m.dump);
            const nlohmann::json d = ReadJson(data.path / m.dump);
            EXPECT_EQ(d["player"]["playerState"], m.state);
            EXPECT_EQ(d["hud"]["tutorialStored"], m.stored);
            const nlohmann::json& hint = d["tutorialHint"];
            EXPECT_EQ(hint["shown"], m.hint ? nlohmann::json(m.hint) : nlohmann::json());
            EXPECT_EQ(hint["over"], m.over ? nlohmann::json(m.over) : nlohmann::json());
        }
    }
}

}  // namespace
