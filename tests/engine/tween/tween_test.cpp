// The tween clock: loops, delays, time scales, kills and completion, targets
// that go away, callbacks that make and kill tweens.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "scene/object.h"
#include "tween_fixture.h"

using namespace eng;
using tween_test::kDt;
using tween_test::TweenTest;

// The tween lasts eight frames of 0.125 s. Reaching the end by itself fires OnComplete and then
// counts as a kill too, each once; the four extra frames would expose a second call.
TEST_F(TweenTest, ToDrivesAValueAndCompletesOnce) {
    float v = 0;
    int completes = 0, kills = 0;
    Tween t = Linear(v, 10, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(4);
    EXPECT_FLOAT_EQ(v, 5);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(v, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsTheSystemDefault) {
    float v = 0;
    tweens.To([&] { return v; }, [&](float x) { v = x; }, 1, 1);
    Frames(4);
    // Compares with the ease the system currently holds, so changing the default does not break
    // this test.
    EXPECT_NEAR(v, Evaluate(tweens.defaultEase, 0.5f), 1e-6f);
}

// Checkpoint frames are totals since the start and must ascend, because the loop in the test steps
// only by their difference. stepCompletes counts finished passes up to the last checkpoint.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<std::pair<int, float>> checkpoints;  // frames since start -> value
    bool activeAtEnd;
    int stepCompletes;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // 0 -> 10 over 1 s, linear; frames of 0.125 s.
    const LoopCase cases[] = {
        {"yoyo x2 back at start", 2, LoopType::Yoyo, {{8, 10}, {12, 5}, {16, 0}}, false, 2},
        {"restart x2", 2, LoopType::Restart, {{12, 5}, {16, 10}}, false, 2},
        {"incremental x2", 2, LoopType::Incremental, {{12, 15}, {16, 20}}, false, 2},
        {"yoyo forever", -1, LoopType::Yoyo, {{28, 5}, {32, 0}, {36, 5}}, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        int steps = 0;
        Tween t = Linear(v, 10, 1).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        int done = 0;
        for (auto [frames, expected] : c.checkpoints) {
            Frames(frames - done);
            done = frames;
            EXPECT_NEAR(v, expected, 1e-4f) << "after " << frames << " frames";
        }
        EXPECT_EQ(t.IsActive(), c.activeAtEnd);
        EXPECT_EQ(steps, c.stepCompletes);
        // The endless case is still running, and its callbacks refer to v and steps, which end
        // with this iteration. Without the kill, the next case's frames would write through
        // dangling references.
        t.Kill();
    }
}

// `complete` is passed to the kill call, and `byTarget` chooses KillTweensOf over the handle.
// `value` and `completes` are what must hold right after it.
struct KillCase {
    const char* name;
    bool complete;
    bool byTarget;
    float value;
    int completes;
};

// The kill comes after two frames, at 0.25 s, where v is 2.5. Without completion v stays there;
// with it v jumps to 10 and OnComplete fires. OnKill fires once in all four cases.
TEST_F(TweenTest, KillWithOrWithoutCompletion) {
    const KillCase cases[] = {
        {"kill", false, false, 2.5f, 0},
        {"kill and complete", true, false, 10, 1},
        {"kill target's tweens", false, true, 2.5f, 0},
        {"complete target's tweens", true, true, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* owner = world.CreateObject("owner");
        float v = 0;
        int completes = 0, kills = 0;
        Tween t = Linear(v, 10, 1).SetTarget(owner).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
        Frames(2);
        if (c.byTarget)
            EXPECT_EQ(tweens.KillTweensOf(owner, c.complete), 1);
        else
            t.Kill(c.complete);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        t.Kill(true);  // a dead tween ignores further calls
        Frames(4);
        EXPECT_FLOAT_EQ(v, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        world.DestroyImmediate(owner);
    }
}

TEST_F(TweenTest, KillTweensOfLeavesOtherTargetsAlone) {
    Object* a = world.CreateObject("a");
    Object* b = world.CreateObject("b");
    float va = 0, vb = 0;
    Linear(va, 1, 1).SetTarget(a);
    Linear(va, 1, 1).SetTarget(a);
    Tween other = Linear(vb, 1, 1).SetTarget(b);
    EXPECT_TRUE(tweens.IsTweening(a));
    // The result is the number of tweens killed, here both of a's.
    EXPECT_EQ(tweens.KillTweensOf(a), 2);
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(tweens.IsTweening(b));
}

namespace {
// An empty component, there only to give a tween a component as its target instead of an object.
struct Panel : Component {
    ENG_TYPE(Panel, Component)
};
}  // namespace

// Covers both kinds of target. Unlike an explicit kill, losing the target fires neither OnComplete
// nor OnKill.
TEST_F(TweenTest, GoneTargetStopsWithoutAnyCallback) {
    Object* obj = world.CreateObject("obj");
    Object* host = world.CreateObject("host");
    Panel* panel = host->AddComponent<Panel>();
    float a = 0, b = 0;
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween onObject = Linear(a, 10, 1).SetTarget(obj).OnComplete(count).OnKill(count);
    Tween onComponent = Linear(b, 10, 1).SetTarget(RefOf(panel)).OnComplete(count).OnKill(count);
    Frames(2);
    world.Destroy(obj);
    world.Destroy(panel);
    Frames(1);  // the destroys land at the end of this frame
    // Taken after the frame in which the targets go, so a last step made during that frame does
    // not count as movement afterwards.
    const float aAt = a, bAt = b;
    Frames(10);
    EXPECT_EQ(a, aAt);
    EXPECT_EQ(b, bAt);
    // Rules out a tween that had simply reached its end, which would also leave the value
    // unchanged.
    EXPECT_LT(a, 10);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(onObject.IsActive());
    EXPECT_FALSE(onComponent.IsActive());
    onObject.Kill(true);  // completing a tween of a gone target stays silent
    EXPECT_EQ(callbacks, 0);
}

// SetUpdate(true) puts a tween on unscaled time. At scale 0 only `real` moves, to 4 * 0.125 = 0.5.
// At scale 2 one frame adds 0.25 to `scaled` but still 0.125 to `real`.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    Linear(scaled, 1, 1);
    Linear(real, 1, 1).SetUpdate(true);
    world.time().timeScale = 0;
    Frames(4);
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    world.time().timeScale = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.625f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsDelay) {
    int real = 0, game = 0;
    // Real time is the default; the false in the next call selects game time, which follows
    // timeScale.
    tweens.DelayedCall(0.5f, [&] { ++real; });
    tweens.DelayedCall(
        0.5f, [&] { ++game; }, false);
    // Three frames make 0.375 s, short of the delay; the fourth lands exactly on 0.5 s.
    Frames(3);
    EXPECT_EQ(real, 0);
    Frames(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 1);
    world.time().timeScale = 0;
    tweens.DelayedCall(0.25f, [&] { ++real; });
    tweens.DelayedCall(
        0.25f, [&] { ++game; }, false);
    Frames(8);
    EXPECT_EQ(real, 2);  // real time goes on while the game is paused
    EXPECT_EQ(game, 1);
}

// The delay takes four frames. At its end the tween starts and reads v as 4, so halfway it stands
// at 4 + (10 - 4) / 2 = 7; a start value read at creation would give 5.
TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenStarts) {
    float v = 0;
    int starts = 0;
    Tween t = Linear(v, 10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(2);
    v = 4;  // changed during the delay: the tween starts from here
    Frames(2);
    EXPECT_FLOAT_EQ(v, 4);
    EXPECT_EQ(starts, 1);
    Frames(4);
    EXPECT_FLOAT_EQ(v, 7);
    EXPECT_FLOAT_EQ(t.Delay(), 0.5f);
}

// The four paused frames add nothing: two frames before and two after make 0.5 s of progress.
TEST_F(TweenTest, PauseHoldsTheClock) {
    float v = 0;
    Tween t = Linear(v, 1, 1);
    Frames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(4);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Frames(2);
    EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, RelativeEndCountsFromTheStart) {
    float v = 3;
    Linear(v, 2, 1).SetRelative();
    Frames(8);
    // The end value 2 is added to the start value: 3 + 2 = 5.
    EXPECT_FLOAT_EQ(v, 5);
}

TEST_F(TweenTest, CountersRoundAndVectorsMix) {
    int count = 0;
    glm::vec4 colour(1, 1, 1, 0);
    tweens.To([&] { return count; }, [&](int c) { count = c; }, 7, 1).SetEase(Ease::Linear);
    tweens
        .To([&] { return colour; }, [&](const glm::vec4& c) { colour = c; }, glm::vec4(1, 1, 1, 1),
            1)
        .SetEase(Ease::Linear);
    // Starts outside the range 2 to 4, so the later check also proves that the setter was called.
    // Float takes its start value directly and needs no getter.
    float seen = -1;
    tweens.Float(2, 4, 1, [&](float x) { seen = x; }).SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(count, 4);  // 3.5 rounds to 4
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_FLOAT_EQ(colour.r, 1);
    EXPECT_FLOAT_EQ(seen, 3);
}

// Two frames bring a to its end, and its callback then kills one tween and creates another while
// the system is updating. In the same frame d reaches 2.5 and its tween completes itself.
TEST_F(TweenTest, CallbacksMayMakeAndKillTweens) {
    float a = 0, b = 0, c = 0, d = 0;
    int cCompletes = 0;
    Tween tc = Linear(c, 10, 1).OnComplete([&] { ++cCompletes; });
    Tween tb;
    Linear(a, 1, 0.25f).OnComplete([&] {
        tc.Kill();
        tb = Linear(b, 1, 0.25f);  // first moves next frame
    });
    // A tween that completes itself from its own update.
    Tween td = Linear(d, 10, 1);
    // Set after td exists because the lambda calls back through that handle, which is captured by
    // reference and must outlive the tween's updates.
    td.OnUpdate([&] {
        if (d >= 2.5f) td.Complete();
    });
    Frames(2);
    EXPECT_FLOAT_EQ(a, 1);
    // A tween created during an update must not move in that same frame; its 0.25 s fill the next
    // two frames.
    EXPECT_FLOAT_EQ(b, 0);
    EXPECT_TRUE(tb.IsActive());
    EXPECT_FALSE(tc.IsActive());
    EXPECT_FLOAT_EQ(d, 10);
    EXPECT_FALSE(td.IsActive());
    Frames(2);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(cCompletes, 0);
}

// A default-constructed handle refers to no tween. Setters must still chain, and the completing
// kill must not run the callback, whose FAIL would end up as a test failure.
TEST_F(TweenTest, InertHandleIgnoresEverything) {
    Tween none;
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); });
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FLOAT_EQ(none.Duration(), 0);
}
