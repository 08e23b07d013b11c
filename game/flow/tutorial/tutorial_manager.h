// TutorialManager: walks a new player through the controls in seven steps.
// Each step shows one line and a hint (the move stick, the camera area, a
// finger over the action or attack button) and ends the first time the
// player does what it asks. The reached step is stored, so the tutorial
// resumes where it stopped and never runs again once finished. It only
// shows and listens: play goes on as if it were not there. Its line steps
// aside while a screen covers the game (a quest's panel, a workshop), and a
// finger only shows while the button it taps does (not the jump button's
// place while turbo or a nearby interact hides it).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/text.h"
#include "ui/tuto_finger_click.h"

class ArmorSuitHandler;
class StatePlayerManager;
namespace eng {
class Button;
}

class TutorialManager : public KSBehaviour {
    ENG_TYPE(TutorialManager, KSBehaviour)
  public:
    static constexpr const char* TUTO_STEP = "TUTO_STEP";
    // Finished once the stored step is this or more.
    static constexpr int TOTAL_STEP_COUNT = 8;
    static constexpr float kNextStepDelay = 1.f;
    static constexpr float kBobHeight = 10.f;
    static constexpr float kBobDuration = 1.f;

    enum class Hint { Joystick, Camera, FingerJump, FingerJumpx2, FingerAttack };
    struct Step {
        std::string_view text;
        Hint hint;
    };
    // Steps 1 to 7.
    static const std::array<Step, 7>& Steps();

    eng::Ref<TutoFingerClick> fingerPressJump;
    eng::Ref<TutoFingerClick> fingerPressJumpx2;
    eng::Ref<TutoFingerClick> fingerPressAttack;
    eng::Ref<eng::Object> joystickGO;
    eng::Ref<eng::Object> joystickGOCam;
    eng::Ref<eng::Text> tTutorial;
    // Shown and hidden with the line (a backing that keeps it readable); maybe none.
    eng::Ref<eng::Object> linePanel;

    // The step shown; 0 when none.
    int currentStep() const { return _currentStep; }
    // The finger of a finger hint (null for the others).
    TutoFingerClick* FingerOf(Hint hint) const;

    // The stored step, kept within 1..TOTAL_STEP_COUNT (default 1).
    int GetLastStep() const;
    void SetStepCurrent();
    bool CheckTutorialCompleted() const;
    void StartStep();
    void StepComplete();
    void EndStep();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<TutorialManager>& f) {
        f("fingerPressJump", &TutorialManager::fingerPressJump)(
            "fingerPressJumpx2", &TutorialManager::fingerPressJumpx2)(
            "fingerPressAttack", &TutorialManager::fingerPressAttack);
        f("joystickGO", &TutorialManager::joystickGO)(
            "joystickGOCam", &TutorialManager::joystickGOCam)("tTutorial",
                                                              &TutorialManager::tTutorial);
        f("linePanel", &TutorialManager::linePanel);
    }

  private:
    void ShowHint(Hint hint);
    void ApplyHints();
    // The HUD button a finger hint taps; null without a HUD.
    eng::Button* TappedButton(Hint hint) const;
    bool AlreadyDone(int step) const;
    void ShowLine(bool shown);
    void ApplyLine();
    bool Covered() const;
    void ListenTo(int step);
    void StopListening();
    void StartBobbing();
    void StopBobbing();
    ArmorSuitHandler* Armor() const;
    StatePlayerManager* PlayerStates() const;

    int _currentStep = 0;
    // The step's wish; the line is on screen when no other screen covers it.
    bool _lineWanted = false;
    bool _lineOnScreen = false;
    bool _lineApplied = false;
    eng::Ref<ArmorSuitHandler> _armorListened;
    eng::Ref<StatePlayerManager> _statesListened;
    // The step's hint; a finger waits while its button is hidden.
    std::optional<Hint> _hint;
    eng::Tween _bob;
    float _labelBaseY = 0;
    bool _bobbing = false;
};
