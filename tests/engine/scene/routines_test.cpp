// Delayed and repeated callbacks: timing, time scale, and stopping with the object.
#include <gtest/gtest.h>

#include "scene/world.h"

using namespace eng;

namespace {
// Does nothing itself; a routine needs a component as its owner, and stops along with it.
struct Dummy : Component {
    ENG_TYPE(Dummy, Component)
};
// With 0.1 s a frame, the game time after frame n is about n * 0.1, which the expected counts rely
// on.
constexpr float kDt = 0.1f;
}  // namespace

TEST(Routines, ZeroDelayNeverRunsInsideTheCall) {
    World w;
    auto* c = w.CreateObject("o")->AddComponent<Dummy>();
    int calls = 0;
    w.routines().Invoke(c, 0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    w.Frame(kDt);
    EXPECT_EQ(calls, 1);
    w.Frame(kDt);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, DelayCountsGameTime) {
    World w;
    auto* c = w.CreateObject("o")->AddComponent<Dummy>();
    int calls = 0;
    // Not due at 0.1 or 0.2, so it runs in the third frame, at 0.3, the first to reach 0.25.
    w.routines().Invoke(c, 0.25f, [&] { ++calls; });
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_EQ(calls, 0);
    w.Frame(kDt);
    EXPECT_EQ(calls, 1);
}

TEST(Routines, TimeScaleZeroHoldsScaledButNotUnscaled) {
    World w;
    auto* c = w.CreateObject("o")->AddComponent<Dummy>();
    int scaled = 0, unscaled = 0;
    // The last argument picks the clock: false counts scaled time, true unscaled. At scale 0 the
    // unscaled call comes due in the second frame (0.2 >= 0.15), while the scaled one gets no time
    // at all until the scale is back at 1 and two more frames pass.
    w.routines().Invoke(
        c, 0.15f, [&] { ++scaled; }, false);
    w.routines().Invoke(
        c, 0.15f, [&] { ++unscaled; }, true);
    w.time().timeScale = 0;
    for (int i = 0; i < 5; ++i) w.Frame(kDt);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    w.time().timeScale = 1;
    w.Frame(kDt);
    w.Frame(kDt);
    EXPECT_EQ(scaled, 1);
}

TEST(Routines, RepeatingWaitsDelayThenRateForever) {
    struct Case {
        float rate;
        std::vector<int> frames;
    };
    const Case cases[] = {
        // t=0.2 (frame 2), then 0.5 (frame 5), 0.8 (frame 8).
        {0.3f, {2, 5, 8}},
        // No wait between calls: once a frame, never a one-shot.
        {0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rate);
        // A new world for each case starts frameCount over, so the recorded numbers can be
        // compared directly.
        World w;
        auto* c = w.CreateObject("o")->AddComponent<Dummy>();
        std::vector<int> frames;
        w.routines().InvokeRepeating(c, 0.2f, k.rate,
                                     [&] { frames.push_back(int(w.time().frameCount)); });
        for (int i = 0; i < 10; ++i) w.Frame(kDt);
        EXPECT_EQ(frames, k.frames);
    }
}

TEST(Routines, StopWithDeactivationDestructionAndHandle) {
    World w;
    Object* o1 = w.CreateObject("o1");
    Object* o2 = w.CreateObject("o2");
    Object* o3 = w.CreateObject("o3");
    int a = 0, b = 0, c = 0;
    // Delay 0 and rate 0 mean one call per frame, so each counter stands at 1 after the first
    // frame and any later call would show.
    w.routines().InvokeRepeating(o1->AddComponent<Dummy>(), 0, 0, [&] { ++a; });
    w.routines().InvokeRepeating(o2->AddComponent<Dummy>(), 0, 0, [&] { ++b; });
    RoutineId id = w.routines().InvokeRepeating(o3->AddComponent<Dummy>(), 0, 0, [&] { ++c; });
    w.Frame(kDt);
    o1->SetActive(false);
    // The object itself stays until the end of the next frame, but its routine must not run in
    // that frame, so b stays at 1.
    w.Destroy(o2);
    w.routines().Stop(id);
    w.Frame(kDt);
    o1->SetActive(true);  // a stopped routine does not come back
    w.Frame(kDt);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
    // Stopped routines are removed from the list, not just skipped.
    EXPECT_EQ(w.routines().count(), 0u);
}

TEST(Routines, FrameStepsRunUntilFalse) {
    World w;
    auto* c = w.CreateObject("o")->AddComponent<Dummy>();
    int n = 0;
    // The step returns true at n = 1 and 2 and false at 3, so the third run is the last and the
    // remaining frames add nothing.
    w.routines().StartFrames(c, [&] { return ++n < 3; });
    for (int i = 0; i < 6; ++i) w.Frame(kDt);
    EXPECT_EQ(n, 3);
}
