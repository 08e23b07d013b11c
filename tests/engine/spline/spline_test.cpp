// Tracks: lengths, ends, evaluation by distance, transforms and child
// control points; followers: speed, end event, loops, facing.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "resources/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "spline/spline_follower.h"
#include "spline/spline_track.h"
#include "spline/spline_types.h"

using namespace eng;

namespace {

// One eighth of a second is exact in binary, so 8 frames add up to exactly one second without
// rounding drift.
constexpr float kDt = 0.125f;

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

struct SplineTest : ::testing::Test {
    World world;
    SplineTest() { world.log().setEcho(false); }
    // The world owns the track; tests hold a plain pointer that is good while the fixture lives.
    // Fields are set after AddComponent, so a track has to pick up points assigned later.
    SplineTrack* Track(std::vector<glm::vec3> pts, SplineType type = SplineType::CatmullRom,
                       bool closed = false) {
        auto* t = world.CreateObject("track")->AddComponent<SplineTrack>();
        t->points = std::move(pts);
        t->curveType = type;
        t->closed = closed;
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
};

struct TrackCase {
    const char* name;
    SplineType type;
    bool closed;
    std::vector<glm::vec3> points;
    float length;
    glm::vec3 start, end;
};

}  // namespace

TEST_F(SplineTest, LengthsAndEnds) {
    // The closed square counts the side from its last point back to the first: 4 sides of 2 make
    // 8, and parameter 1 lands on the start again. The four Bezier points form one cubic segment:
    // anchor, two handles, anchor.
    const TrackCase cases[] = {
        {"straight catmull-rom",
         SplineType::CatmullRom,
         false,
         {{0, 0, 0}, {10, 0, 0}},
         10,
         {0, 0, 0},
         {10, 0, 0}},
        {"uneven straight catmull-rom",
         SplineType::CatmullRom,
         false,
         {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}},
         10,
         {0, 0, 0},
         {0, 0, 10}},
        {"straight bezier",
         SplineType::Bezier,
         false,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
         3,
         {0, 0, 0},
         {3, 0, 0}},
        {"closed square",
         SplineType::Linear,
         true,
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}},
         8,
         {0, 0, 0},
         {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SplineTrack* t = Track(c.points, c.type, c.closed);
        EXPECT_NEAR(t->length(), c.length, 1e-3f);
        ExpectVec(t->EvaluatePosition(0), c.start);
        ExpectVec(t->EvaluatePosition(1), c.end);
    }
}

TEST_F(SplineTest, CurvesPassThroughTheirPoints) {
    SplineTrack* cr = Track({{0, 0, 0}, {4, 0, 3}, {8, 2, 0}, {12, 0, 5}});
    // Seven points make two cubic segments that share the fourth point, (10,0,10), as an anchor.
    // The handles between anchors only pull the curve, so the test picks that anchor and not a
    // handle.
    SplineTrack* bz =
        Track({{0, 0, 0}, {0, 0, 5}, {5, 0, 10}, {10, 0, 10}, {15, 0, 10}, {20, 0, 5}, {20, 0, 0}},
              SplineType::Bezier);
    for (auto [track, through] :
         {std::pair{cr, glm::vec3(8, 2, 0)}, std::pair{bz, glm::vec3(10, 0, 10)}}) {
        // The parameter of an inner point depends on arc length and is awkward to work out by
        // hand, so the track is asked for the nearest one, and the curve there must meet the
        // point.
        float t = track->ClosestT(through);
        ExpectVec(track->EvaluatePosition(t), through, 1e-2f);
    }
    // A Bezier leaves its first anchor towards its handle.
    ExpectVec(bz->EvaluateTangent(0), {0, 0, 1});
}

TEST_F(SplineTest, ParameterIsAShareOfTheLength) {
    SplineTrack* t = Track({{0, 0, 0}, {1, 0, 0}, {1, 0, 9}}, SplineType::Linear);
    // The legs are 1 and 9 long, so half the length is 5: 1 along the first leg and 4 up the
    // second gives (1,0,4). A parameter shared equally between segments would give the corner
    // (1,0,0) instead.
    ExpectVec(t->EvaluatePosition(0.5f), {1, 0, 4});
    ExpectVec(t->EvaluateTangent(0.5f), {0, 0, 1});
    // Here 0.5 is a distance in units, not a share: halfway along the first leg.
    ExpectVec(t->EvaluateAtDistance(0.5f).position, {0.5f, 0, 0});
    ExpectVec(t->EvaluatePosition(1.5f), {1, 0, 9});  // open tracks clamp
}

TEST_F(SplineTest, FollowsTheTransformAndTheChildren) {
    // With no points of its own, the track takes its control points from its child objects.
    SplineTrack* t = Track({});
    Object& o = t->gameObject();
    world.CreateObject("p0", &o)->transform().setLocalPosition({0, 0, 0});
    world.CreateObject("p1", &o)->transform().setLocalPosition({0, 0, 5});
    EXPECT_NEAR(t->length(), 5, 1e-4f);
    o.transform().setPosition({1, 0, 0});
    o.transform().setLocalScale(glm::vec3(2));
    // The parent's scale applies to the children's positions: 5 * 2 = 10 long, and the end lies at
    // (1,0,0) + (0,0,10).
    EXPECT_NEAR(t->length(), 10, 1e-4f);
    ExpectVec(t->EvaluatePosition(1), {1, 0, 10});
    // Moving a child after the length was already read must show in the next reading, so a
    // remembered length may not go stale: 1 * 2 = 2.
    o.child(1)->transform().setLocalPosition({0, 0, 1});
    EXPECT_NEAR(t->length(), 2, 1e-4f);
}

TEST_F(SplineTest, FollowerRidesAtSpeedAndTellsTheEndOnce) {
    SplineTrack* t = Track({{0, 0, 0}, {10, 0, 0}}, SplineType::Linear);
    auto* f = world.CreateObject("rider")->AddComponent<SplineFollower>();
    f->track = RefOf(t);
    f->speed = 5;
    int ends = 0;
    f->onEnd.AddListener([&] { ++ends; });
    Frames(8);  // 1 s
    EXPECT_NEAR(f->position(), 0.5f, 1e-5f);
    ExpectVec(f->transform().position(), {5, 0, 0});
    ExpectVec(f->transform().forward(), {1, 0, 0});
    // The end is 5 units away, one second at this speed. The second after that is spent standing
    // at the end, which shows that the event fires on arrival and not on each later frame.
    Frames(16);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(f->atEnd());
    EXPECT_FLOAT_EQ(f->position(), 1);
    ExpectVec(f->transform().position(), {10, 0, 0});

    // Sent back, it can arrive again.
    f->setPosition(0.9f);
    // Setting the position moves the transform at once, without waiting for a frame. From 9, two
    // frames add 2 * 0.125 * 5 = 1.25, enough to pass 10 and fire the event again.
    ExpectVec(f->transform().position(), {9, 0, 0});
    Frames(2);
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineTest, LoopingFollowerTellsEveryLap) {
    SplineTrack* t = Track({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, SplineType::Linear, true);
    auto* f = world.CreateObject("racer")->AddComponent<SplineFollower>();
    f->track = RefOf(t);
    f->speed = 8;  // one lap a second
    f->loop = true;
    int laps = 0;
    f->onEnd.AddListener([&] { ++laps; });
    // 2.5 s * 8 = 20 units, or 2.5 laps of 8. Two laps are told, and the remaining half lap is 4
    // units along, at the opposite corner (2,0,2).
    Frames(20);  // 2.5 s
    EXPECT_EQ(laps, 2);
    EXPECT_NEAR(f->position(), 0.5f, 1e-4f);
    ExpectVec(f->transform().position(), {2, 0, 2});

    // With following off, frames go by without moving the rider.
    f->follow = false;
    Frames(4);
    EXPECT_NEAR(f->position(), 0.5f, 1e-4f);
}

TEST(SplineContent, TrackAndFollowerLoad) {
    World w(WorldOptions{STORMSUIT_TEST_DATA_DIR "/content", 1, false});
    w.log().setEcho(false);
    // The types must be known to the world before the template is loaded and its components are
    // built by type.
    RegisterSplineTypes(w.types());
    auto tpl = w.resources().LoadTemplate("Track");
    ASSERT_TRUE(tpl);
    Object* track = w.Instantiate(*tpl);
    auto* f = track->Find("Payload")->GetComponent<SplineFollower>();
    ASSERT_NE(f, nullptr);
    // The reference in the loaded content must resolve to the track on this instance, since the
    // follower rides whatever track it points to.
    EXPECT_EQ(f->track.get(), track->GetComponent<SplineTrack>());
    w.Frame(kDt);
    // One frame from the start at 0.5 adds 2 * 0.125 / 4 = 0.0625. The share 0.5625 of a length of
    // 4 is 2.25 along z.
    EXPECT_NEAR(f->position(), 0.5f + 2 * kDt / 4, 1e-5f);
    ExpectVec(f->transform().position(), {0, 0, 2.25f});
}
