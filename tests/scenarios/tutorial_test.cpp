// The tutorial through the game's own controls from a fresh data folder: it
// shows its first step at once, every move of the script ends its step, the
// finished tutorial is stored and a later launch shows none of it. The
// action button's icon and caption follow what a press would do.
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

}  // namespace
