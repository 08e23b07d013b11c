// UITimer: the countdown label of the game screen, "MM:SS", shown while a
// Timer runs. It reads the same real-time clock as the countdown, so the two
// reach zero together; it never shows a negative time.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "ui/text.h"

class UITimer : public KSBehaviour {
    ENG_TYPE(UITimer, KSBehaviour)
  public:
    // The scene's label (the first one keeps the slot).
    static UITimer* Instance(const eng::World& world);

    eng::Ref<eng::Text> _tTimer;
    // Shown and hidden with the countdown (the label's own object when none).
    eng::Ref<eng::Object> _panel;
    bool isTimerOn = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartTimer(int time);
    void StopTimer();
    float GetTimeLeft() const { return _currentTimeLeft; }
    float GetTimeElapsed() const { return float(_startTimeLeft) - _currentTimeLeft; }
    int GetMinutes() const;
    int GetSeconds() const;
    void SetTimerText();
    // "MM:SS" for `secondsLeft` (negative reads as zero).
    static std::string Format(float secondsLeft);
    std::string text() const;

    static void Reflect(eng::Fields<UITimer>& f) {
        f("_tTimer", &UITimer::_tTimer)("_panel", &UITimer::_panel);
    }

  private:
    void Refresh();
    void ShowPanel(bool show);

    float _startTime = 0;
    float _currentTimeLeft = 0;
    int _startTimeLeft = 0;
};
