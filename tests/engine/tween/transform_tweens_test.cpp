// Transform tweens: moves, rotations (shortest, full turns, axis limits),
// scales, jump arcs and shakes.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween_fixture.h"

using namespace eng;
using tween_test::TweenTest;

namespace {

// 0 when two rotations are the same (either sign of the quaternion).
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them. q and
    // -q are the same rotation, hence the absolute value.
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can push d slightly above 1, where acos gives NaN; the min prevents that.
    return glm::degrees(2 * std::acos(std::min(1.f, d)));
}

void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace

// Moves a child in its parent's space while the parent itself moves, next to a free object moved
// in world space. Only the free object's tween is linear, so only its position is checked halfway.
TEST_F(TweenTest, MovesInWorldAndParentSpace) {
    Object* parent = world.CreateObject("parent");
    parent->transform().setPosition({10, 0, 0});
    Object* child = world.CreateObject("child", parent);
    Object* free = world.CreateObject("free");
    free->transform().setPosition({1, 2, 3});

    DOLocalMove(*child, {0, 1, 0}, 0.5f);
    DOMove(*free, {5, 5, 5}, 0.5f).SetEase(Ease::Linear);
    DOMoveY(*parent, 4, 0.5f);
    Frames(2);
    // Two frames are 0.25 s of 0.5 s, so each axis is midway: (1 + 5) / 2 = 3, (2 + 5) / 2 = 3.5
    // and (3 + 5) / 2 = 4.
    ExpectVec(free->transform().position(), {3, 3.5f, 4});
    Frames(2);
    ExpectVec(child->transform().localPosition(), {0, 1, 0});
    ExpectVec(parent->transform().position(), {10, 4, 0});
    // The parent's (10, 4, 0) plus the child's local (0, 1, 0): the two tweens add up without
    // disturbing each other.
    ExpectVec(child->transform().position(), {10, 5, 0});
    ExpectVec(free->transform().position(), {5, 5, 5});
}

TEST_F(TweenTest, ScalesUniformlyAndByAxis) {
    Object* a = world.CreateObject("a");
    Object* b = world.CreateObject("b");
    // Starting from zero shows that the end is an absolute scale, not a factor on the current one.
    a->transform().setLocalScale(glm::vec3(0));
    DOScale(*a, 2, 0.5f);
    DOScaleY(*b, 3, 0.5f);
    Frames(4);
    ExpectVec(a->transform().localScale(), {2, 2, 2});
    ExpectVec(b->transform().localScale(), {1, 3, 1});
}

// How `end` is read depends on the mode: for Fast it is the angle to reach, for LocalAxisAdd the
// amount to add to `start`.
struct RotateCase {
    const char* name;
    RotateMode mode;
    Axes axes;
    glm::vec3 start, end;  // Euler degrees
    glm::vec3 half;        // expected halfway (linear)
    glm::vec3 last;        // expected at the end
};

TEST_F(TweenTest, RotationsTakeTheWayTheirModeSays) {
    // From 10 to 350 the short way is -20 degrees, so halfway is 0. Beyond 360 the turn is kept
    // whole: halfway is 180, and the end is the same rotation as 0. With the Y limit, X stays at
    // 30 and the requested 45 on Z is ignored. Local add goes from 90 to 90 + 90 = 180, through
    // 135.
    const RotateCase cases[] = {
        {"fast goes the short way",
         RotateMode::Fast,
         Axes::All,
         {0, 10, 0},
         {0, 350, 0},
         {0, 0, 0},
         {0, 350, 0}},
        {"beyond 360 makes a full turn",
         RotateMode::FastBeyond360,
         Axes::All,
         {0, 0, 0},
         {0, 360, 0},
         {0, 180, 0},
         {0, 0, 0}},
        {"axis limit keeps the others",
         RotateMode::Fast,
         Axes::Y,
         {30, 0, 0},
         {0, 90, 45},
         {30, 45, 0},
         {30, 90, 0}},
        {"local add",
         RotateMode::LocalAxisAdd,
         Axes::All,
         {0, 90, 0},
         {0, 90, 0},
         {0, 135, 0},
         {0, 180, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = world.CreateObject("o");
        o->transform().setEulerAngles(c.start);
        DORotate(*o, c.end, 1, c.mode, c.axes).SetEase(Ease::Linear);
        Frames(4);
        // Compares rotations, not Euler angles, since different angles can mean the same rotation:
        // 350 and -10 degrees, for example.
        EXPECT_LT(AngleBetween(o->transform().rotation(), EulerToQuat(c.half)), 0.05f);
        Frames(4);
        EXPECT_LT(AngleBetween(o->transform().rotation(), EulerToQuat(c.last)), 0.05f);
        world.DestroyImmediate(o);
    }
}

// The first jump is one hop of height 2, so its peak comes at half time, midway along x. The
// second splits 1 s into two hops of 0.5 s, with the first peak at 0.25 s and the ground again at
// 0.5 s, while z advances evenly.
TEST_F(TweenTest, JumpRisesToItsPowerBetweenHops) {
    Object* o = world.CreateObject("o");
    DOJump(*o, {4, 0, 0}, 2, 1, 1).SetEase(Ease::Linear);
    Frames(4);
    ExpectVec(o->transform().position(), {2, 2, 0});
    Frames(4);
    ExpectVec(o->transform().position(), {4, 0, 0});

    Object* twice = world.CreateObject("twice");
    DOJump(*twice, {0, 0, 8}, 1, 2, 1).SetEase(Ease::Linear);
    Frames(2);
    ExpectVec(twice->transform().position(), {0, 1, 2});  // first peak
    Frames(2);
    ExpectVec(twice->transform().position(), {0, 0, 4});  // between hops
}

TEST_F(TweenTest, ShakeWobblesAndEndsAtRest) {
    Object* cam = world.CreateObject("cam");
    const glm::vec3 rest(1, 2, 3);
    cam->transform().setLocalPosition(rest);
    int completes = 0;
    DOShakePosition(*cam, 0.5f, 0.5f, 10, 90, false, true).OnComplete([&] { ++completes; });
    float farthest = 0;
    // Samples at 0.1, 0.2 and 0.3 s, all inside the 0.5 s shake, and keeps the largest distance,
    // since a single sample could happen to lie near the rest position.
    for (int i = 0; i < 3; ++i) {
        world.Frame(0.1f);
        farthest = std::max(farthest, glm::distance(cam->transform().localPosition(), rest));
    }
    EXPECT_GT(farthest, 0.01f);
    EXPECT_LE(farthest, 0.5f + 1e-4f);
    Frames(4);
    // Compared exactly: the shake must put back the starting position itself, not stop somewhere
    // close to it. By now 0.8 s have passed.
    EXPECT_EQ(cam->transform().localPosition(), rest);
    EXPECT_EQ(completes, 1);
}

// Each run builds its own world, so the seed is the only thing that differs between runs.
TEST(TweenShake, SameWorldSeedSameShake) {
    auto run = [](std::uint64_t seed) {
        World w(WorldOptions{{}, seed, false});
        w.log().setEcho(false);
        TweenSystem::Install(w);
        Object* o = w.CreateObject("o");
        DOShakePosition(*o, 1, 1);
        // Stops at 0.3 s of a 1 s shake. After the end the object would be back at rest, and
        // different seeds could not be told apart.
        for (int i = 0; i < 3; ++i) w.Frame(0.1f);
        return o->transform().localPosition();
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

// No TweenSystem is installed in this world. The call must still return a handle that can be
// queried, and capture is on so that the logged message can be searched.
TEST(TweenMissingSystem, TransformTweenLogsAndReturnsAnInertHandle) {
    World w;
    w.log().setEcho(false);
    w.log().setCapture(true);
    Object* o = w.CreateObject("o");
    Tween t = DOMove(*o, {1, 0, 0}, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(w.log().contains("no TweenSystem"));
}
