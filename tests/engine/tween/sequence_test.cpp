// Sequences: parts in order, joins, gaps and callbacks, loops, kills.
#include <gtest/gtest.h>

#include <string>

#include "tween_fixture.h"

using namespace eng;
using tween_test::TweenTest;

// The timeline is: a from 0 to 0.5 s, b beside it from 0 to 0.25 s, a gap until 0.75 s, the
// callback there, then c until 1.25 s.
TEST_F(TweenTest, SequencePlaysPartsInOrder) {
    float a = 0, b = 0, c = 0;
    std::string log;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 0.5f))
        .Join(Linear(b, 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log += "cb@" + std::to_string(a) + ";"; })
        .Append(Linear(c, 1, 0.5f));
    s.OnComplete([&] { log += "done;"; });
    // 0.5 + 0.25 + 0.5; the joined b adds nothing because it ends before a does.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

    Frames(2);  // 0.25 s
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(c, 0);
    Frames(4);  // 0.75 s: past the gap
    EXPECT_EQ(log, "cb@1.000000;");
    // The clock stands exactly where c begins, so c has not moved yet.
    EXPECT_FLOAT_EQ(c, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(log, "cb@1.000000;done;");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysPartsAndCallbacks) {
    float a = 0;
    int calls = 0;
    Sequence s = tweens.NewSequence();
    s.Append(Linear(a, 1, 0.5f)).AppendCallback([&] { ++calls; });
    s.SetLoops(2);
    // One pass lasts 0.5 s, so 0.75 s is 0.25 s into the second, and a has gone back to 0 and
    // climbed to 0.5.
    Frames(6);  // 0.75 s: second pass, halfway in
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(calls, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, KillingASequenceStopsItsParts) {
    float a = 0;
    int partCompletes = 0;
    Tween part = Linear(a, 1, 1).OnComplete([&] { ++partCompletes; });
    Sequence s = tweens.NewSequence();
    s.Append(part);
    EXPECT_EQ(tweens.activeCount(), 1u);  // the part belongs to the sequence now
    Frames(2);
    s.Kill();
    Frames(4);
    // a keeps the value it had after two frames, 2 * 0.125; killing neither rewinds nor finishes a
    // part.
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(partCompletes, 0);

    // Completing one runs its parts to their ends.
    float b = 0;
    Sequence s2 = tweens.NewSequence();
    s2.Append(Linear(b, 1, 1));
    Frames(1);
    // b is only at 0.125 here, so reaching 1 has to come from this call.
    s2.Complete();
    EXPECT_FLOAT_EQ(b, 1);
}
