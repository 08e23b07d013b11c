// The HUD buttons across the player's state changes in the sandbox
// (scripts/sandbox_button_scales.txt): after each change every button on
// screen is drawn whole and the lock button is whole or shrunk away, never
// caught half-way; a respawn after a death in turbo brings back the buttons
// of walking; a glance away from the dummies and back keeps the lock button
// whole instead of restarting its grow.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

using nlohmann::json;

class ButtonScalesRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        run_ = new GameRun(RunGame(
            {"--headless", "--scene", "Sandbox", "--data-dir", (dir_->path / "data").string(),
             "--script", ScenarioScript("sandbox_button_scales.txt")},
            dir_->path));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->output; }

    static json Dump(const std::string& stage) {
        return ReadJson(dir_->path / ("scales_" + stage + ".json"));
    }

    static TempDir* dir_;
    static GameRun* run_;
};
TempDir* ButtonScalesRun::dir_ = nullptr;
GameRun* ButtonScalesRun::run_ = nullptr;

TEST_F(ButtonScalesRun, EveryStateChangeEndsWithButtonsWholeOrShrunkAway) {
    struct Stage {
        const char* name;
        const char* gameState;
        const char* playerState;
    } stages[] = {
        {"walk", "Playing", "Default"},
        {"armor_call", "Playing", "Default"},
        {"armored", "Playing", "Default"},
        {"hover", "Playing", "StationnaryFly"},
        {"fly", "Playing", "Fly"},
        {"turbo", "Playing", "FlyTurbo"},
        {"fly_again", "Playing", "Fly"},
        {"hover_again", "Playing", "StationnaryFly"},
        {"landed", "Playing", "Default"},
        {"dead", "Lose", "Default"},
        {"respawned", "Playing", "Default"},
        {"turbo_again", "Playing", "FlyTurbo"},
        {"dead_in_turbo", "Lose", "FlyTurbo"},
        {"respawned_from_turbo", "Playing", "Default"},
    };
    for (const Stage& s : stages) {
        const json d = Dump(s.name);
        ASSERT_EQ(d["gameState"], s.gameState) << s.name;
        ASSERT_EQ(d["player"]["playerState"], s.playerState) << s.name;
        const json& scales = d["buttonScales"];
        ASSERT_TRUE(scales.is_object() && scales.contains("attack")) << s.name;
        for (const auto& [button, scale] : scales.items()) {
            const double v = scale.get<double>();
            if (button == "lock")
                EXPECT_TRUE(v == 0 || v == 1) << s.name << ": lock at " << v;
            else
                EXPECT_EQ(v, 1) << s.name << ": " << button;
            // A button shrunk away is not on screen.
            bool listed = false;
            for (const auto& b : d["buttons"]) listed |= b == button;
            EXPECT_EQ(listed, v > 0) << s.name << ": " << button;
        }
    }
}

TEST_F(ButtonScalesRun, ARespawnAfterADeathInTurboShowsTheButtonsOfWalking) {
    const json d = Dump("respawned_from_turbo");
    ASSERT_EQ(d["player"]["playerState"], "Default");
    EXPECT_TRUE(d["buttonScales"].contains("jump")) << d["buttonScales"];
    EXPECT_FALSE(d["buttonScales"].contains("crouch")) << d["buttonScales"];
    EXPECT_EQ(d["hud"]["actionCaption"], "JUMP");
}

TEST_F(ButtonScalesRun, AGlanceAwayAndBackKeepsTheLockButtonWhole) {
    ASSERT_EQ(Dump("walk")["buttonScales"]["lock"], 1);
    for (int frame : {128, 132, 136, 140})
        EXPECT_EQ(Dump("glance_" + std::to_string(frame))["buttonScales"]["lock"], 1) << frame;
}

}  // namespace
