// What the autoplay bot's record keeps: a level per stored level, its frames
// from its first one, its tries (one more per loss) and its activities.
#include <gtest/gtest.h>

#include "autoplay/autoplay_record.h"

namespace {

using A = AutoplayRecord::Activity;

TEST(AutoplayRecord, CountsFramesTriesAndActivitiesLevelByLevel) {
    AutoplayRecord r;
    long frame = 0;
    for (int i = 0; i < 3; ++i) r.Note(++frame, 1, A::Ad, false);
    r.Note(++frame, 1, A::Fight, false);
    r.Note(++frame, 1, A::Menu, true);  // lost
    r.Note(++frame, 1, A::Menu, false);
    r.Note(++frame, 2, A::Fight, false);
    r.Hurt("Tank12", 5);
    r.Hurt("Tank3", 2.5f);
    r.Hurt("", 1);

    ASSERT_EQ(r.levels().size(), 2u);
    const AutoplayRecord::Level& one = r.levels()[0];
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.firstFrame, 1);
    EXPECT_EQ(one.frames, 6);
    EXPECT_EQ(one.tries, 2);
    EXPECT_TRUE(one.cleared);
    EXPECT_EQ(one.activity[size_t(A::Ad)], 3);
    EXPECT_EQ(one.activity[size_t(A::Menu)], 2);
    const AutoplayRecord::Level& two = r.levels()[1];
    EXPECT_EQ(two.firstFrame, 7);
    EXPECT_EQ(two.tries, 1);
    EXPECT_FALSE(two.cleared);
    EXPECT_EQ(two.hurtBy, (std::map<std::string, float>{{"Tank", 7.5f}, {"?", 1}}));
}

}  // namespace
