/*
 * Walks the player through the steps one at a time, resuming at the step number kept in the store.
 * StartStep shows a line and a hint and subscribes to the event of the move it asks for; that
 * event calls StepComplete, which unsubscribes, stores the next number, clears the screen and
 * schedules StartStep again. What should be visible is kept apart from what is: _lineWanted and
 * _hint hold the wish, and LateUpdate applies it each frame against covering screens, cutscenes
 * and hidden buttons.
 */
#include "flow/tutorial/tutorial_manager.h"

#include <algorithm>

#include "armor/armor_suit_handler.h"
#include "camera/cam.h"
#include "camera/camera_swipe_area.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/controls/joystick_manager_tps.h"
#include "core/data_manager.h"
#include "core/modal_screens.h"
#include "player/player_tps.h"
#include "player/state_controller_default.h"
#include "player/state_player_manager.h"
#include "player/state_player_states.h"
#include "scene/object.h"
#include "skills/ui/ui_btn_skill_input.h"
#include "tween/tween_system.h"
#include "ui/rect_transform.h"

// Indexed from 0 while step numbers start at 1: step 3 is entry 2, the armor line. The order must
// match ListenTo and AlreadyDone, which know the steps by number.
const std::array<TutorialManager::Step, 7>& TutorialManager::Steps() {
    static const std::array<Step, 7> steps = {{
        {"Move with the left joystick!", Hint::Joystick},
        {"Press the action button on the right to jump!", Hint::FingerJump},
        {"Call your awesome combat armor by pressing the action button twice!", Hint::FingerJumpx2},
        {"Now that you are wearing the armor, you can start flying by jumping twice!",
         Hint::FingerJumpx2},
        {"In the air, press the action button to use the turbo mode!", Hint::FingerJump},
        {"Orient your direction by moving the camera!", Hint::Camera},
        {"It's time to attack! Defeat the enemy by pressing the attack button!",
         Hint::FingerAttack},
    }};
    return steps;
}

int TutorialManager::GetLastStep() const {
    DataManager* dm = dataManager();
    const int stored = dm ? dm->GetInt(TUTO_STEP, 1) : 1;
    // A step out of range (an edited or damaged store) is read as the nearest
    // one: below 1 starts over, above the end counts as finished.
    return std::clamp(stored, 1, TOTAL_STEP_COUNT);
}

void TutorialManager::SetStepCurrent() {
    if (DataManager* dm = dataManager()) dm->SetInt(TUTO_STEP, _currentStep);
}

bool TutorialManager::CheckTutorialCompleted() const {
    // Since GetLastStep clamps, this is true exactly when the stored step is TOTAL_STEP_COUNT or
    // more; that value is the finished mark, not a step to play.
    return GetLastStep() > TOTAL_STEP_COUNT - 1;
}

void TutorialManager::Awake() {
    KSBehaviour::Awake();
    // Hides the line and hints the scene may have left active, which also covers a finished
    // tutorial, where Start returns early.
    EndStep();
}

// The first step starts on the first frame, once the player (and its armor)
// is surely awake.
void TutorialManager::Start() {
    if (CheckTutorialCompleted()) return;
    _currentStep = GetLastStep();
    StartBobbing();
    StartStep();
}

void TutorialManager::OnDestroy() {
    StopListening();
    StopBobbing();
    KSBehaviour::OnDestroy();
}

ArmorSuitHandler* TutorialManager::Armor() const {
    PlayerTPS* p = player();
    return p ? p->armorSuitHandler() : nullptr;
}

StatePlayerManager* TutorialManager::PlayerStates() const {
    PlayerTPS* p = player();
    return p ? p->playerStateManager() : nullptr;
}

void TutorialManager::StartBobbing() {
    eng::Text* label = tTutorial.get();
    auto* rt = label ? label->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return;
    // The resting height is read before the tween moves the label, since StopBobbing puts it back
    // there.
    _labelBaseY = rt->anchoredPosition.y;
    _bobbing = true;
    _bob = eng::TweenSystem::Install(world())
               .Float(_labelBaseY, _labelBaseY + kBobHeight, kBobDuration,
                      [ref = eng::RefOf(rt)](float y) {
                          if (eng::RectTransform* r = ref.get()) r->anchoredPosition.y = y;
                      })
               .SetEase(eng::Ease::InOutSine)
               .SetLoops(-1, eng::LoopType::Yoyo)
               .SetTarget(this);
}

void TutorialManager::StopBobbing() {
    // Reached both from the last step and from OnDestroy; the flag makes the second call do
    // nothing, and keeps a _labelBaseY that was never read from being applied.
    if (!_bobbing) return;
    _bobbing = false;
    _bob.Kill();
    eng::Text* label = tTutorial.get();
    if (auto* rt = label ? label->gameObject().GetComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition.y = _labelBaseY;
}

void TutorialManager::ShowLine(bool shown) {
    _lineWanted = shown;
    ApplyLine();
}

// A covering screen or a talk's bubble takes the place of the line and fingers.
bool TutorialManager::Covered() const {
    const ModalScreens* screens = world().Get<ModalScreens>();
    const CamTPS* camera = cam();
    return (screens && screens->shown()) || (camera && camera->InCutscene());
}

void TutorialManager::ApplyLine() {
    const bool on = _lineWanted && !Covered();
    // The first call writes whatever the scene holds, as _lineApplied is still false; after that
    // SetActive runs on changes alone, though this is called each frame.
    if (_lineApplied && on == _lineOnScreen) return;
    _lineApplied = true;
    _lineOnScreen = on;
    if (eng::Text* label = tTutorial.get()) label->gameObject().SetActive(on);
    if (eng::Object* panel = linePanel.get()) panel->SetActive(on);
}

void TutorialManager::LateUpdate() {
    ApplyLine();
    ApplyHints();
}

void TutorialManager::StartStep() {
    eng::Text* label = tTutorial.get();
    ShowLine(true);
    // Reached with 0 after the last step, since StepComplete still schedules a call, and with 8
    // when no DataManager is there to mark the end.
    if (_currentStep < 1 || _currentStep > int(Steps().size())) {
        ShowLine(false);
        return;
    }
    const Step& step = Steps()[size_t(_currentStep - 1)];
    if (label) label->text = std::string(step.text);
    ShowHint(step.hint);
    // Checked before subscribing: a move already made may not fire its event again, and the step
    // would then wait for something the player has done.
    if (AlreadyDone(_currentStep)) {
        StepComplete();
        return;
    }
    ListenTo(_currentStep);
}

// A step whose move the player made while waiting for it has nothing to ask:
// the armor already worn, already flying when told to take off (its finger
// would tap a jump that now flies or is hidden), already in turbo.
bool TutorialManager::AlreadyDone(int step) const {
    if (step == 3) {
        ArmorSuitHandler* a = Armor();
        return a && a->IsWearingArmor();
    }
    const StatePlayerManager* states = PlayerStates();
    if (!states || (step != 4 && step != 5)) return false;
    const EPlayerState s = states->CurrentStateEnum;
    if (step == 5) return s == EPlayerState::FlyTurbo;
    return s == EPlayerState::StationnaryFly || s == EPlayerState::Fly ||
           s == EPlayerState::FlyTurbo;
}

void TutorialManager::ListenTo(int step) {
    auto done = [this] { StepComplete(); };
    switch (step) {
        case 1:
            JoystickManagerTPS::OnDragJoystick().AddListener(done, this);
            break;
        case 2:
            StateController_Default::OnSimpleJump().AddListener(done, this);
            break;
        case 3:
            if (ArmorSuitHandler* a = Armor()) {
                a->OnEquip_Armor.AddListener(done, this);
                // Keeps the very instance subscribed to, so StopListening reaches it even if
                // player() returns another one later.
                _armorListened = eng::RefOf(a);
            }
            break;
        case 4:
            StateController_Default::OnDoubleJump().AddListener(done, this);
            break;
        case 5:
            StatePlayer_Fly::OnFly().AddListener(done, this);
            // Already flying, the press the line asks for is the turbo itself.
            if (StatePlayerManager* states = PlayerStates()) {
                // Two events can finish this step; the first to fire removes both listeners
                // through StopListening, so the step number advances once.
                states->OnChangeState.AddListener(
                    [this](EPlayerState s) {
                        if (s == EPlayerState::FlyTurbo) StepComplete();
                    },
                    this);
                _statesListened = eng::RefOf(states);
            }
            break;
        case 6:
            CameraSwipeArea::OnCameraDrag.AddListener(done, this);
            break;
        case 7:
            UIBtnSkillInput::OnAttack().AddListener(done, this);
            break;
        default:
            break;
    }
}

// Goes through all the events ListenTo can use without asking which step is active, so it relies
// on RemoveListener doing nothing for an owner that is not subscribed. The events reached without
// an instance can outlive this manager, hence the call from OnDestroy.
void TutorialManager::StopListening() {
    JoystickManagerTPS::OnDragJoystick().RemoveListener(this);
    StateController_Default::OnSimpleJump().RemoveListener(this);
    StateController_Default::OnDoubleJump().RemoveListener(this);
    StatePlayer_Fly::OnFly().RemoveListener(this);
    CameraSwipeArea::OnCameraDrag.RemoveListener(this);
    UIBtnSkillInput::OnAttack().RemoveListener(this);
    if (ArmorSuitHandler* a = _armorListened.get()) a->OnEquip_Armor.RemoveListener(this);
    _armorListened.reset();
    if (StatePlayerManager* s = _statesListened.get()) s->OnChangeState.RemoveListener(this);
    _statesListened.reset();
}

void TutorialManager::StepComplete() {
    // Each step completes once, however often its event fires.
    StopListening();
    // Finishing step 2 stores 3 at once, so leaving during the delay resumes at step 3. The number
    // is stored before the check below, which reads it back from the store.
    ++_currentStep;
    SetStepCurrent();
    if (CheckTutorialCompleted()) {
        // 0 is out of range for StartStep, so the call scheduled below shows nothing; it is set
        // after the store is written, so the finished mark stays there.
        _currentStep = 0;
        StopBobbing();
    }
    EndStep();
    InvokeCallback(kNextStepDelay, [this] { StartStep(); });
}

void TutorialManager::ShowHint(Hint hint) {
    _hint = hint;
    ApplyHints();
}

TutoFingerClick* TutorialManager::FingerOf(Hint hint) const {
    switch (hint) {
        case Hint::FingerJump:
            return fingerPressJump.get();
        case Hint::FingerJumpx2:
            return fingerPressJumpx2.get();
        case Hint::FingerAttack:
            return fingerPressAttack.get();
        default:
            return nullptr;
    }
}

eng::Button* TutorialManager::TappedButton(Hint hint) const {
    ButtonManagerTPS* hud = ButtonManagerTPS::Instance(world());
    if (!hud || !FingerOf(hint)) return nullptr;
    // Both jump hints tap the same button; hints without a finger, or whose finger the scene does
    // not set, have returned null above.
    return hud->ButtonOf(hint == Hint::FingerAttack ? HudButton::Attack : HudButton::Jump);
}

// The step's hint shows unless covered, a finger only while its button does
// (with no button to ask, as told).
void TutorialManager::ApplyHints() {
    // An empty _hint equals none of the hints, so after EndStep everything handled here stays
    // hidden.
    const bool covered = Covered();
    const std::pair<eng::Object*, Hint> sticks[] = {{joystickGO.get(), Hint::Joystick},
                                                    {joystickGOCam.get(), Hint::Camera}};
    for (const auto& [o, h] : sticks)
        if (o && o->activeSelf() != (_hint == h && !covered)) o->SetActive(_hint == h && !covered);
    for (Hint h : {Hint::FingerJump, Hint::FingerJumpx2, Hint::FingerAttack}) {
        TutoFingerClick* f = FingerOf(h);
        if (!f) continue;
        bool on = _hint == h && !covered;
        if (on) {
            eng::Button* b = TappedButton(h);
            // activeInHierarchy also counts hidden parents, so a finger does not point at a button
            // whose whole group is hidden.
            on = !b || b->gameObject().activeInHierarchy();
        }
        if (f->gameObject().activeSelf() != on) f->gameObject().SetActive(on);
    }
}

void TutorialManager::EndStep() {
    // The wish is cleared along with the objects, or the next LateUpdate would switch the hint
    // back on.
    _hint.reset();
    ShowLine(false);
    for (eng::Object* o : {joystickGO.get(), joystickGOCam.get()})
        if (o) o->SetActive(false);
    for (TutoFingerClick* f :
         {fingerPressJump.get(), fingerPressJumpx2.get(), fingerPressAttack.get()})
        if (f) f->gameObject().SetActive(false);
}
