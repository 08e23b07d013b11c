// The countdown and its label: real time, the "MM:SS" text, and listeners
// that outlive the timers they came from.
#include <gtest/gtest.h>

#include <cmath>

#include "events_world.h"

namespace events_test {
namespace {

class CountdownTest : public EventsWorld {
  protected:
    Timer* AddTimer(const std::string& name) {
        return level.world.CreateObject(name)->AddComponent<Timer>();
    }
};

TEST(CountdownLabel, ReadsWholeMinutesAndSecondsNeverBelowZero) {
    const std::pair<float, const char*> cases[] = {
        {75.4f, "01:15"}, {30, "00:30"}, {29.99f, "00:29"}, {9.5f, "00:09"},
        {0, "00:00"},     {-3, "00:00"}, {600, "10:00"},    {3599.5f, "59:59"},
    };
    for (auto& [seconds, text] : cases) EXPECT_EQ(UITimer::Format(seconds), text) << seconds;
}

TEST_F(CountdownTest, TheLabelFollowsTheCountdownsRealClock) {
    // A slowed game does not slow the countdown, nor its label.
    level.world.time().timeScale = 0.25f;
    Timer* timer = AddTimer("Timer");
    int upCalls = 0;
    timer->SetupTimer(5, nullptr, [&] { ++upCalls; });
    ASSERT_TRUE(timerLabel->isTimerOn);
    EXPECT_EQ(timerLabel->text(), "00:05");
    int frames = 0;
    while (timer->IsRunning() && frames < 1000) {
        level.Frames(1);
        ++frames;
        if (timer->IsRunning()) {
            EXPECT_EQ(timerLabel->text(), UITimer::Format(timer->SecondsLeft())) << frames;
            EXPECT_NEAR(timerLabel->GetTimeLeft(), timer->SecondsLeft(), 1e-4f) << frames;
        }
    }
    // 5 s of real time at 0.02 s a frame, whatever the time scale.
    EXPECT_NEAR(frames, 250, 2);
    EXPECT_EQ(upCalls, 1);
    EXPECT_FALSE(timerLabel->isTimerOn);
    EXPECT_GE(timerLabel->GetTimeLeft(), 0.f);
}

TEST_F(CountdownTest, StoppedBeforeItsTimeItNeverReachesItsEnd) {
    Timer* timer = AddTimer("Timer");
    int upCalls = 0, ends = 0;
    Timer::Events(level.world).onTimerEnded.AddListener([&] { ++ends; });
    timer->SetupTimer(2, nullptr, [&] { ++upCalls; });
    level.Seconds(1);
    timer->StopTimer();
    timer->StopTimer();  // a second stop raises nothing
    EXPECT_FALSE(timerLabel->isTimerOn);
    level.Seconds(2);
    EXPECT_EQ(upCalls, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(CountdownTest, ADestroyedTimerTakesOnlyItsOwnListeners) {
    Timer* gone = AddTimer("Gone");
    int ownEnds = 0;
    // A listener of a component beside the timer goes with it.
    auto* beside = gone->gameObject().AddComponent<Shortcut>();
    Timer::Events(level.world).onTimerEnded.AddListener([&] { ++ownEnds; }, beside);
    gone->SetupTimer(30, nullptr, nullptr);
    ASSERT_TRUE(timerLabel->isTimerOn);
    // Going while it runs (a map rebuilt mid-race): its countdown ends with it.
    level.world.Destroy(&gone->gameObject());
    level.Frames(1);
    EXPECT_FALSE(timerLabel->isTimerOn);

    Timer* next = AddTimer("Next");
    next->SetupTimer(3, nullptr, nullptr);
    EXPECT_TRUE(timerLabel->isTimerOn);
    EXPECT_EQ(timerLabel->text(), "00:03");
    level.Seconds(3.1f);
    EXPECT_FALSE(timerLabel->isTimerOn);
    // Dropped before the going timer's last end: nothing of a going object runs.
    EXPECT_EQ(ownEnds, 0);
}

}  // namespace
}  // namespace events_test
