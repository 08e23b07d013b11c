/*
 * Runs one countdown as a delayed routine and announces its start and end through an event pair
 * shared by the whole world. Expiry, an early stop, a restart and destruction all end in
 * StopTimer, which raises the end event once per countdown.
 */
#include "events/timer.h"

#include <algorithm>
#include <memory>

#include "combat/combat_sounds.h"
#include "scene/object.h"
#include "services/ks_manager.h"

TimerEvents& Timer::Events(eng::World& world) {
    if (TimerEvents* e = world.Get<TimerEvents>()) return *e;
    return world.Add(std::make_shared<TimerEvents>());
}

void Timer::SetupTimer(int time, std::function<void()> onStartTimer,
                       std::function<void()> onTimeUp) {
    // A restart ends the old countdown first, so listeners hear its end before the new start.
    if (_running) StopTimer();
    _timeLeft = time;
    _running = true;
    // Set before the event is raised, so a listener can already ask for SecondsLeft.
    _startedAt = world().time().unscaledTime;
    Events(world()).onTimerStarted.Invoke(_timeLeft);
    if (onStartTimer) onStartTimer();
    CombatSounds::PlayLoop(world(), "Timer");
    _routine = InvokeCallback(
        float(_timeLeft), [this, onTimeUp = std::move(onTimeUp)] { TimeIsUp(onTimeUp); }, true);
}

void Timer::StopTimer() {
    if (!_running) return;
    // Cleared first: a listener of the end event that calls StopTimer again returns at the check
    // above.
    _running = false;
    world().routines().StopAll(this);
    _routine = 0;
    CombatSounds::Stop(world(), "Timer");
    Events(world()).onTimerEnded.Invoke();
}

void Timer::TimeIsUp(const std::function<void()>& onTimeUp) {
    // The callback runs with IsRunning still true; the end event follows it.
    if (onTimeUp) onTimeUp();
    StopTimer();
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Fail", 1, "", 0.03f);
}

float Timer::SecondsLeft() const {
    if (!_running) return 0;
    // Started at 12 with 30 seconds, it gives 12 + 30 - 20 = 22 at clock time 20.
    return std::max(0.f, _startedAt + float(_timeLeft) - world().time().unscaledTime);
}

void Timer::OnDestroy() {
    KSBehaviour::OnDestroy();
    // Get rather than Events, so that destruction does not create the pair just to remove
    // listeners.
    if (TimerEvents* e = world().Get<TimerEvents>())
        for (auto& c : gameObject().components()) {
            e->onTimerStarted.RemoveListener(c.get());
            e->onTimerEnded.RemoveListener(c.get());
        }
    // Going with a countdown still on: the label and the sound end with it.
    StopTimer();
}
