// The camera and the buttons in the sandbox, from its script
// (scripts/sandbox_camera.txt): with the stick pushed left, the view turns by
// itself only once five seconds have passed since the last touch of the
// swipe area, and only on foot; the turbo swaps the jump button for crouch.
// And from scripts/sandbox_lock_interact.txt: the lock button locks the view
// on a dummy, and interacting (the F key) lets go of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

using nlohmann::json;

class CameraRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        run_ = new GameRun(RunGame(
            {"--headless", "--scene", "Sandbox", "--frames", "2000", "--data-dir",
             (dir_->path / "data").string(), "--script", ScenarioScript("sandbox_camera.txt")},
            dir_->path));
    }
    static void TearDownTestSuite() {
        delete run_;
        delete dir_;
    }
    void SetUp() override { ASSERT_EQ(run_->exitCode, 0) << run_->output; }

    static json Dump(const std::string& stage) {
        return ReadJson(dir_->path / ("camera_" + stage + ".json"));
    }
    static json At(int frame) {
        char name[8];
        std::snprintf(name, sizeof name, "%03d", frame);
        return Dump(name);
    }
    static bool Shows(const json& dump, const std::string& button) {
        const json& b = dump["buttons"];
        return std::find(b.begin(), b.end(), button) != b.end();
    }

    static TempDir* dir_;
    static GameRun* run_;
};
TempDir* CameraRun::dir_ = nullptr;
GameRun* CameraRun::run_ = nullptr;

TEST_F(CameraRun, OnFootTheViewTurnsWithTheStickOnlyFiveSecondsAfterATouch) {
    // The script's touches, and the stick held at -1 from frame 60.
    const int touches[] = {30, 200};
    const double kRate = 20;  // degrees per second at full stick
    std::vector<int> frames;
    for (int f = 60; f <= 600; f += 20)
        if (f != 200) frames.push_back(f);
    int still = 0, turning = 0, firstTurn = -1;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const int from = frames[i], to = frames[i + 1];
        if (std::any_of(std::begin(touches), std::end(touches),
                        [&](int t) { return t > from && t <= to; }))
            continue;
        const json a = At(from), b = At(to);
        SCOPED_TRACE("frames " + std::to_string(from) + " to " + std::to_string(to));
        ASSERT_EQ(b["player"]["playerState"], "Default");
        const double turned =
            b["orbit"]["targetYaw"].get<double>() - a["orbit"]["targetYaw"].get<double>();
        const double untouchedFrom = a["orbit"]["untouched"].get<double>();
        const double untouchedTo = b["orbit"]["untouched"].get<double>();
        if (untouchedTo <= 5) {
            EXPECT_NEAR(turned, 0, 1e-4);
            ++still;
        } else if (untouchedFrom > 5) {
            EXPECT_NEAR(turned, -kRate * (to - from) / 60.0, 1e-2);
            ++turning;
            if (firstTurn < 0) firstTurn = from;
        }
    }
    EXPECT_GE(still, 10);
    EXPECT_GE(turning, 3);
    // The second touch put the turning off by five more seconds.
    EXPECT_GE(firstTurn, 500);
}

TEST_F(CameraRun, InTheAirTheViewHoldsStillAnyway) {
    const json a = Dump("hover_820"), b = Dump("hover_900");
    EXPECT_EQ(a["player"]["playerState"], "StationnaryFly");
    EXPECT_EQ(b["player"]["playerState"], "StationnaryFly");
    EXPECT_GT(a["orbit"]["untouched"].get<double>(), 5);
    EXPECT_NEAR(b["orbit"]["targetYaw"].get<double>(), a["orbit"]["targetYaw"].get<double>(), 1e-4);
    // The stick was pushed all along: the hover drifted with it.
    const json& p = a["player"]["position"];
    const json& q = b["player"]["position"];
    EXPECT_GT(std::hypot(q[0].get<double>() - p[0].get<double>(),
                         q[2].get<double>() - p[2].get<double>()),
              1);
}

TEST_F(CameraRun, TurboSwapsJumpForCrouchAndWalkingSwapsThemBack) {
    struct Row {
        const char* stage;
        const char* state;
        bool jump, crouch;
    } rows[] = {
        {"hover_820", "StationnaryFly", true, true}, {"fly", "Fly", true, true},
        {"turbo", "FlyTurbo", false, true},          {"fly_again", "Fly", true, true},
        {"walking", "Default", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stage);
        const json d = Dump(r.stage);
        EXPECT_EQ(d["player"]["playerState"], r.state);
        EXPECT_EQ(Shows(d, "jump"), r.jump) << d["buttons"];
        EXPECT_EQ(Shows(d, "crouch"), r.crouch) << d["buttons"];
        EXPECT_TRUE(Shows(d, "attack")) << d["buttons"];
    }
}

TEST(LockRun, InteractingEndsLockModeAndBringsTheOrbitCameraBack) {
    TempDir dir;
    GameRun r = RunGame(
        {"--headless", "--scene", "Sandbox", "--frames", "2000", "--data-dir",
         (dir.path / "data").string(), "--script", ScenarioScript("sandbox_lock_interact.txt")},
        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json before = ReadJson(dir.path / "lock_before.json");
    const json on = ReadJson(dir.path / "lock_on.json");
    const json off = ReadJson(dir.path / "lock_off.json");
    EXPECT_EQ(before["lockMode"], false);
    EXPECT_EQ(before["camera"]["virtualCamera"], "orbit");
    EXPECT_EQ(on["lockMode"], true);
    EXPECT_EQ(on["camera"]["virtualCamera"], "lock");
    EXPECT_EQ(off["lockMode"], false);
    EXPECT_EQ(off["camera"]["virtualCamera"], "orbit");
}

}  // namespace
