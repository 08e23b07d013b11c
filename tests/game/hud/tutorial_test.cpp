// The tutorial's steps: each ends the first time its own event fires, the
// reached step is stored, a finished tutorial shows nothing again, and a
// stored step out of range is read within range.
#include "../enemies/enemy_world.h"
#include "camera/camera_swipe_area.h"
#include "camera/controls/joystick_manager_tps.h"
#include "core/data_manager.h"
#include "flow/tutorial/tutorial_manager.h"
#include "player/state_controller_default.h"
#include "player/state_player_states.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "ui/rect_transform.h"

namespace level_test {
namespace {

class TutorialTest : public ::testing::Test, public LevelWorld {
  protected:
    TutorialTest() : LevelWorld(true) {
        data = world.CreateObject("DataManager")->AddComponent<DataManager>();
    }

    // The manager over a label and one object per hint; asleep until Wake().
    void Build() {
        root = world.CreateObject("Tutorial");
        root->SetActive(false);
        eng::Object* line = world.CreateObject("Line", root);
        line->AddComponent<eng::RectTransform>();
        label = line->AddComponent<eng::Text>();
        auto* t = root->AddComponent<TutorialManager>();
        t->tTutorial = eng::RefOf(label);
        joystick = world.CreateObject("Joystick", root);
        camera = world.CreateObject("Camera", root);
        t->joystickGO = eng::RefOf(joystick);
        t->joystickGOCam = eng::RefOf(camera);
        for (auto [field, name] : {std::pair{&TutorialManager::fingerPressJump, "Jump"},
                                   {&TutorialManager::fingerPressJumpx2, "Jumpx2"},
                                   {&TutorialManager::fingerPressAttack, "Attack"}}) {
            eng::Object* f = world.CreateObject(name, root);
            (t->*field) = eng::RefOf(f->AddComponent<TutoFingerClick>());
        }
        tuto = t;
    }
    void Wake() {
        root->SetActive(true);
        Frames(1);
    }
    int Stored() const { return data->GetInt(TutorialManager::TUTO_STEP, 1); }
    bool Shown(eng::Object* o) const { return o->activeSelf(); }
    bool LabelShown() const { return label->gameObject().activeSelf(); }
    // Fires the event the step waits for, as the game raises it.
    static void Do(int step) {
        switch (step) {
            case 1:
                JoystickManagerTPS::OnDragJoystick().Invoke();
                break;
            case 2:
                StateController_Default::OnSimpleJump().Invoke();
                break;
            case 4:
                StateController_Default::OnDoubleJump().Invoke();
                break;
            case 5:
                StatePlayer_Fly::OnFly().Invoke();
                break;
            case 6:
                CameraSwipeArea::OnCameraDrag.Invoke();
                break;
            case 7:
                UIBtnSkillInput::OnAttack().Invoke();
                break;
        }
    }

    DataManager* data = nullptr;
    eng::Object* root = nullptr;
    eng::Text* label = nullptr;
    eng::Object* joystick = nullptr;
    eng::Object* camera = nullptr;
    TutorialManager* tuto = nullptr;
};

TEST_F(TutorialTest, AFreshInstallShowsStepOneAtOnce) {
    Build();
    Wake();
    EXPECT_EQ(tuto->currentStep(), 1);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->text, "Move with the left joystick!");
    EXPECT_TRUE(Shown(joystick));
    EXPECT_FALSE(Shown(camera));
    EXPECT_FALSE(Shown(&tuto->fingerPressJump->gameObject()));
    EXPECT_FALSE(data->HasKey(TutorialManager::TUTO_STEP)) << "stored at completions only";
}

// Steps 1 to 7 with the armor step skipped (no player, so no armor to wait
// for): each event ends its own step once, even when it keeps firing, and
// the next text follows a second later.
TEST_F(TutorialTest, EachStepEndsOnItsOwnEventOnce) {
    data->SetInt(TutorialManager::TUTO_STEP, 4);
    Build();
    Wake();
    for (int step : {4, 5, 6, 7}) {
        ASSERT_EQ(tuto->currentStep(), step);
        EXPECT_EQ(label->text, TutorialManager::Steps()[size_t(step - 1)].text);
        Do(step);
        Do(step);  // a second firing in the same step changes nothing
        EXPECT_EQ(Stored(), step + 1);
        EXPECT_FALSE(LabelShown()) << "hidden between steps";
        Seconds(0.5f);
        EXPECT_FALSE(LabelShown());
        Seconds(0.6f);
    }
    EXPECT_EQ(Stored(), 8);
    EXPECT_EQ(tuto->currentStep(), 0);
    EXPECT_FALSE(LabelShown()) << "nothing after the last step";
    for (int step = 1; step <= 7; ++step) Do(step);
    EXPECT_EQ(Stored(), 8);
}

TEST_F(TutorialTest, OnlyTheCurrentStepsEventCounts) {
    Build();
    Wake();
    for (int other : {2, 4, 5, 6, 7}) Do(other);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(tuto->currentStep(), 1);
    Do(1);
    Seconds(1.1f);
    ASSERT_EQ(tuto->currentStep(), 2);
    EXPECT_TRUE(Shown(&tuto->fingerPressJump->gameObject()));
    EXPECT_FALSE(Shown(joystick));
}

struct StoredStepCase {
    int stored;
    int shown;  // 0: none, the tutorial is over
};

class TutorialStoredStepTest : public TutorialTest,
                               public ::testing::WithParamInterface<StoredStepCase> {};

// A stored step out of 1..8 (an edited or damaged store) is read as the
// nearest step in range; it is not rewritten until a step completes.
TEST_P(TutorialStoredStepTest, TheStoredStepIsReadWithinRange) {
    data->SetInt(TutorialManager::TUTO_STEP, GetParam().stored);
    Build();
    Wake();
    EXPECT_EQ(tuto->currentStep(), GetParam().shown);
    EXPECT_EQ(LabelShown(), GetParam().shown != 0);
    EXPECT_EQ(tuto->CheckTutorialCompleted(), GetParam().shown == 0);
    EXPECT_EQ(Stored(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialStoredStepTest,
                         ::testing::Values(StoredStepCase{-3, 1}, StoredStepCase{0, 1},
                                           StoredStepCase{1, 1}, StoredStepCase{6, 6},
                                           StoredStepCase{7, 7}, StoredStepCase{8, 0},
                                           StoredStepCase{9, 0}, StoredStepCase{1000, 0}));

// Gone with its scene: the static events no longer reach it.
TEST_F(TutorialTest, ADestroyedManagerListensNoMore) {
    Build();
    Wake();
    world.Destroy(root);
    Frames(1);
    Do(1);
    EXPECT_FALSE(data->HasKey(TutorialManager::TUTO_STEP));
}

TEST_F(TutorialTest, TheLineBobsWhileTheTutorialRuns) {
    Build();
    Wake();
    auto* rt = label->gameObject().GetComponent<eng::RectTransform>();
    const float base = rt->anchoredPosition.y;
    Seconds(1.f);
    EXPECT_NEAR(rt->anchoredPosition.y, base + TutorialManager::kBobHeight, 0.5f);
    Seconds(1.f);
    EXPECT_NEAR(rt->anchoredPosition.y, base, 0.5f) << "and back";
}

}  // namespace
}  // namespace level_test
