// Trails record their object's path: a point per minimum distance moved,
// each living `time` seconds; switching off emission or clearing empties them.
#include <gtest/gtest.h>

#include "render/trail_renderer.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {
namespace {

class TrailTest : public ::testing::Test {
  protected:
    TrailTest() {
        world.log().setEcho(false);
        trail = world.CreateObject("rocket")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 1;
    }
    // One frame after moving the object to x.
    void MoveTo(float x) {
        trail->transform().setPosition({x, 0, 0});
        world.Frame(0.125f);
    }
    World world;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, RecordsAPointPerMinimumDistance) {
    trail->time = 10;
    for (float x : {0.f, 0.4f, 0.8f, 1.2f, 2.5f}) MoveTo(x);
    ASSERT_EQ(trail->points().size(), 3u);  // 0, 1.2, 2.5
    EXPECT_FLOAT_EQ(trail->points()[1].position.x, 1.2f);
    EXPECT_FLOAT_EQ(trail->head().x, 2.5f);
}

TEST_F(TrailTest, PointsExpireAfterTheirTime) {
    MoveTo(0);
    MoveTo(5);
    ASSERT_EQ(trail->points().size(), 2u);
    world.Frame(0.125f);
    world.Frame(0.125f);  // the first point is 0.375 s old
    EXPECT_EQ(trail->points().size(), 2u);
    world.Frame(0.125f);  // 0.5 s: gone
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, 5);
}

TEST_F(TrailTest, StopsRecordingWhenNotEmittingAndClears) {
    MoveTo(0);
    trail->emitting = false;
    MoveTo(3);
    EXPECT_EQ(trail->points().size(), 1u);
    trail->emitting = true;
    MoveTo(6);
    EXPECT_EQ(trail->points().size(), 2u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
}

TEST_F(TrailTest, SwitchingBackOnStartsAfresh) {
    MoveTo(0);
    MoveTo(2);
    trail->setEnabled(false);
    trail->transform().setPosition({50, 0, 0});
    trail->setEnabled(true);
    world.Frame(0.125f);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points()[0].position.x, 50);
}

}  // namespace
}  // namespace eng
