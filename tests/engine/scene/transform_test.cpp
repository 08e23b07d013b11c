// Transform hierarchy, Euler angles in 0..360, look-at and axes.
#include <gtest/gtest.h>

#include "scene/world.h"

using namespace eng;

namespace {
// Compares component by component with an absolute tolerance. Angles get no wrap-around here:
// 359.99 against 0 fails, so expected Euler angles must lie in the same 0..360 range as the
// results.
void ExpectVec(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerRoundTripReportsZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{10, 0, 0}, {10, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 370, 0}, {0, 10, 0}},
        {{-30, -45, -5}, {330, 315, 355}},
    };
    // The tolerance is looser because degrees pass through a float quaternion and back. Inputs
    // come out reduced by whole turns: 370 - 360 = 10, and -30 + 360 = 330.
    for (auto& c : cases) ExpectVec(QuatToEuler(EulerToQuat(c.in)), c.out, 1e-2f);
}

TEST(Transform, YawTurnsForwardTowardsRight) {
    World w;
    Object* o = w.CreateObject("o");
    o->transform().setEulerAngles({0, 90, 0});
    ExpectVec(o->transform().forward(), {1, 0, 0});
    ExpectVec(o->transform().right(), {0, 0, -1});
    // Euler angles replace the earlier rotation instead of adding to it, so the yaw of 90 is gone
    // and forward ends straight up.
    o->transform().setEulerAngles({-90, 0, 0});  // pitch up
    ExpectVec(o->transform().forward(), {0, 1, 0});
}

TEST(Transform, HierarchyComposesAndSetParentKeepsWorldPose) {
    World w;
    Object* p = w.CreateObject("p");
    Object* c = w.CreateObject("c", p);
    p->transform().setPosition({1, 2, 3});
    p->transform().setEulerAngles({0, 90, 0});
    p->transform().setLocalScale({2, 2, 2});
    c->transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), yaw 90 turns it to
    // (2,0,0), and adding (1,2,3) gives (3,2,3).
    ExpectVec(c->transform().position(), {3, 2, 3});
    ExpectVec(c->transform().InverseTransformPoint(c->transform().position()), {0, 0, 0});
    c->SetParent(nullptr, true);
    ExpectVec(c->transform().position(), {3, 2, 3});
    ExpectVec(c->transform().lossyScale(), {2, 2, 2});
    ExpectVec(c->transform().forward(), {1, 0, 0});
}

TEST(Transform, LookAtPointsForward) {
    World w;
    Object* o = w.CreateObject("o");
    o->transform().setPosition({0, 0, 0});
    o->transform().LookAt({0, 0, -5});
    ExpectVec(o->transform().forward(), {0, 0, -1});
    o->transform().LookAt({3, 4, 0});
    // (3,4,0) has length 5, so the unit direction is (0.6, 0.8, 0).
    ExpectVec(o->transform().forward(), {0.6f, 0.8f, 0});
}
