/*
 * Follows the world's shared countdown events and writes the remaining time into a text each frame
 * while a countdown is on. It keeps its own start time and length, so it needs no pointer to the
 * timer that raised the event.
 */
#include "events/ui_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/timer.h"
#include "scene/object.h"

UITimer* UITimer::Instance(const eng::World& world) {
    return world.singletons().Get<UITimer>();
}

void UITimer::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
    // A text set in the content wins; otherwise the first one found among the children is used,
    // even an inactive one.
    if (!_tTimer) _tTimer = eng::RefOf(gameObject().GetComponentInChildren<eng::Text>(true));
    ShowPanel(false);
}

void UITimer::ShowPanel(bool show) {
    if (eng::Object* p = _panel.get())
        p->SetActive(show);
    else if (eng::Text* t = _tTimer.get())
        t->gameObject().SetActive(show);
}

void UITimer::Start() {
    TimerEvents& e = Timer::Events(world());
    // Registered under this component, the key by which OnDestroy removes both listeners.
    e.onTimerStarted.AddListener([this](int time) { StartTimer(time); }, this);
    e.onTimerEnded.AddListener([this] { StopTimer(); }, this);
}

void UITimer::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (TimerEvents* e = world().Get<TimerEvents>()) {
        e->onTimerStarted.RemoveListener(this);
        e->onTimerEnded.RemoveListener(this);
    }
}

void UITimer::StartTimer(int time) {
    _startTimeLeft = time;
    isTimerOn = true;
    // Real time, like the countdown itself.
    _startTime = world().time().unscaledTime;
    ShowPanel(true);
    // Fills in the text at once, so the panel does not open with the last countdown's text.
    Refresh();
}

// The time left keeps its last refreshed value, so GetTimeLeft stays readable after the end.
void UITimer::StopTimer() {
    isTimerOn = false;
    ShowPanel(false);
}

void UITimer::Update() {
    if (isTimerOn) Refresh();
}

void UITimer::Refresh() {
    // Started at 10 with 90 seconds, the label has 10 - 24.6 + 90 = 75.4 left at clock time 24.6.
    _currentTimeLeft =
        std::max(0.f, _startTime - world().time().unscaledTime + float(_startTimeLeft));
    SetTimerText();
}

int UITimer::GetMinutes() const {
    return int(std::floor(_currentTimeLeft / 60)) % 60;
}

int UITimer::GetSeconds() const {
    return int(std::floor(_currentTimeLeft)) % 60;
}

// Both parts round down: 75.4 gives "01:15", and 0.9 already reads "00:00". Minutes stay within 0
// to 59.
std::string UITimer::Format(float secondsLeft) {
    const float s = std::max(0.f, secondsLeft);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", int(std::floor(s / 60)) % 60,
                  int(std::floor(s)) % 60);
    return buf;
}

void UITimer::SetTimerText() {
    if (eng::Text* t = _tTimer.get()) t->text = Format(_currentTimeLeft);
}

std::string UITimer::text() const {
    const eng::Text* t = _tTimer.get();
    return t ? t->text : std::string();
}
