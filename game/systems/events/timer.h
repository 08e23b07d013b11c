// Timer: a countdown in real time (the game's time scale does not slow it).
// Every timer of a world shares one pair of events, so the one countdown
// label follows whichever timer runs.
#pragma once

#include <functional>

#include "core/ks_behaviour.h"
#include "events/event.h"

// The world's shared countdown events (made on first use).
struct TimerEvents {
    eng::Event<int> onTimerStarted;  // the seconds of the countdown
    eng::Event<> onTimerEnded;
};

class Timer : public KSBehaviour {
    ENG_TYPE(Timer, KSBehaviour)
  public:
    static TimerEvents& Events(eng::World& world);

    // Starts a countdown of `time` seconds: raises the start event, calls
    // `onStartTimer`, loops the "Timer" sound; when the time is up, TimeIsUp.
    void SetupTimer(int time, std::function<void()> onStartTimer, std::function<void()> onTimeUp);
    // Ends a running countdown before its time: raises the end event and
    // stops its routine and the sound. Nothing when none runs.
    void StopTimer();
    void TimeIsUp(const std::function<void()>& onTimeUp);

    bool IsRunning() const { return _running; }
    int Length() const { return _timeLeft; }
    // Real seconds left of the running countdown (0 when none runs).
    float SecondsLeft() const;

    // Drops only the listeners of this object's components: the label and
    // other races keep theirs across a map rebuild.
    void OnDestroy() override;

    static void Reflect(eng::Fields<Timer>& f) { f("_timeLeft", &Timer::_timeLeft); }

  private:
    int _timeLeft = 0;
    bool _running = false;
    float _startedAt = 0;
    eng::RoutineId _routine = 0;
};
