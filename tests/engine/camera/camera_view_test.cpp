// Projections between world, viewport and screen, their inverses, the
// matrices the renderer uses, rays, and interface rectangles.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "camera/camera_view.h"
#include "camera/screen_rect.h"
#include "scene/transform.h"

using namespace eng;

namespace {

// Checks the conversions of a view against each other and against plain geometry. Viewport points
// go to world space and back, to pixels and back, and through the view and projection matrices,
// mostly with one tilted view away from the origin. Rays and interface rectangles have their own
// cases; the rectangle functions work on plain corners, sizes and pivots and need no view.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Position and two of the angles are non-zero and 800 by 600 gives an aspect of 4/3, so swapping
// axes, or width and height, changes the results.
CameraView TiltedView() {
    CameraView v;
    v.position = {1, 2, 3};
    v.rotation = EulerToQuat({10, 30, 0});
    v.fieldOfView = 60;
    v.pixelSize = {800, 600};
    return v;
}

// x and y are fractions of the view and z is the depth. The last point lies outside the view, so
// the conversions must carry on past the edges and not clamp.
const glm::vec3 kViewportPoints[] = {
    {0.5f, 0.5f, 5},    {0, 0, 1},          {1, 1, 10},
    {0.25f, 0.8f, 100}, {0.9f, 0.1f, 0.3f}, {-0.2f, 1.3f, 2},
};

}  // namespace

TEST(CameraView, ViewportWorldAndScreenRoundTrip) {
    const CameraView v = TiltedView();
    for (const glm::vec3& vp : kViewportPoints) {
        SCOPED_TRACE(testing::Message() << vp.x << "," << vp.y << "," << vp.z);
        const glm::vec3 world = v.ViewportToWorldPoint(vp);
        ExpectVec(v.WorldToViewportPoint(world), vp);
        const glm::vec3 screen = v.WorldToScreenPoint(world);
        // Pixels magnify rounding: an error of 0.00005 in the viewport is 0.04 pixels at a width
        // of 800, hence the wider tolerance.
        ExpectVec(screen, {vp.x * 800, vp.y * 600, vp.z}, 0.05f);
        ExpectVec(v.ScreenToWorldPoint(screen), world);
        // Depth is the distance along the view direction.
        EXPECT_NEAR(glm::dot(world - v.position, v.rotation * glm::vec3(0, 0, 1)), vp.z, 1e-3f);
    }
}

TEST(CameraView, PointStraightAheadIsAtTheCentre) {
    const CameraView v = TiltedView();
    const glm::vec3 forward = v.rotation * glm::vec3(0, 0, 1);
    for (float d : {0.5f, 7.f, 300.f})
        ExpectVec(v.WorldToViewportPoint(v.position + forward * d), {0.5f, 0.5f, d});
}

TEST(CameraView, LeftHandedScreenAxes) {
    CameraView v;
    v.pixelSize = {100, 100};
    EXPECT_GT(v.WorldToViewportPoint({1, 0, 5}).x, 0.5f);  // +X is right
    EXPECT_GT(v.WorldToViewportPoint({0, 1, 5}).y, 0.5f);  // +Y is up
    EXPECT_LT(v.WorldToViewportPoint({0, 0, -5}).z, 0);    // behind has negative depth
    // The top edge of the view at distance 1 is tan(fov / 2) up.
    ExpectVec(v.ViewportToWorldPoint({0.5f, 1, 1}), {0, std::tan(glm::radians(30.f)), 1});
}

TEST(CameraView, MatricesAgreeWithTheConversions) {
    const CameraView v = TiltedView();
    const glm::mat4 clipFromWorld = v.projectionMatrix(v.aspect()) * v.viewMatrix();
    for (const glm::vec3& vp : kViewportPoints) {
        const glm::vec3 world = v.ViewportToWorldPoint(vp);
        const glm::vec4 clip = clipFromWorld * glm::vec4(world, 1);
        // In a perspective projection w carries the depth, and dividing by it gives -1 to 1 across
        // the view. Viewport x 0.25 is -0.5 there, and -0.5 * 0.5 + 0.5 leads back to 0.25.
        EXPECT_NEAR(clip.w, vp.z, 1e-3f);
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, vp.x, 1e-3f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, vp.y, 1e-3f);
    }
    // Depth runs -1 at the near plane to 1 at the far plane (OpenGL).
    const glm::vec3 fwd = v.rotation * glm::vec3(0, 0, 1);
    glm::vec4 n = clipFromWorld * glm::vec4(v.position + fwd * v.nearClip, 1);
    glm::vec4 f = clipFromWorld * glm::vec4(v.position + fwd * v.farClip, 1);
    EXPECT_NEAR(n.z / n.w, -1, 1e-4f);
    EXPECT_NEAR(f.z / f.w, 1, 1e-3f);
    // The view matrix must move the camera itself to the origin.
    ExpectVec(glm::vec3(v.viewMatrix() * glm::vec4(v.position, 1)), {0, 0, 0});
}

TEST(CameraView, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
    const CameraView v = TiltedView();
    const glm::vec3 fwd = v.rotation * glm::vec3(0, 0, 1);
    Ray centre = v.ScreenPointToRay({400, 300});
    ExpectVec(centre.origin, v.position + fwd * v.nearClip);
    ExpectVec(centre.direction, fwd);
    Ray corner = v.ViewportPointToRay({1, 0});
    const glm::vec3 far = v.ViewportToWorldPoint({1, 0, 20});
    // Points that share a viewport position lie on one line through the camera, so the step from
    // the ray's origin to the point at depth 20 must have the ray's direction. Another depth would
    // serve as well.
    ExpectVec(glm::normalize(far - corner.origin), corner.direction);
    EXPECT_NEAR(glm::length(corner.direction), 1, 1e-5f);
}

// The point is in screen pixels; local is the expected answer, measured from the pivot and divided
// by scale.
struct RectCase {
    glm::vec2 min, size, pivot, point;
    float scale;
    glm::vec2 local;
    bool inside;
};

// In the last case the pivot is the corner {100, 50}, so {500, 20} gives (500 - 100) / 2 = 200 and
// (20 - 50) / 2 = -15. The conversion still succeeds there although the point is outside. The
// fourth case puts the point on the far corner, which counts as inside.
TEST(ScreenRect, LocalPointsAreRelativeToThePivot) {
    const RectCase cases[] = {
        {{100, 50}, {200, 100}, {0.5f, 0.5f}, {200, 100}, 1, {0, 0}, true},
        {{100, 50}, {200, 100}, {0.5f, 0.5f}, {100, 50}, 1, {-100, -50}, true},
        {{100, 50}, {200, 100}, {0, 0}, {150, 75}, 1, {50, 25}, true},
        {{100, 50}, {200, 100}, {1, 1}, {300, 150}, 2, {0, 0}, true},
        {{100, 50}, {200, 100}, {0, 0}, {500, 20}, 2, {200, -15}, false},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so a call that leaves local unwritten fails the
        // comparison.
        glm::vec2 local(-999);
        EXPECT_TRUE(
            ScreenPointToLocalPointInRectangle(c.min, c.size, c.pivot, c.point, local, c.scale));
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        EXPECT_NEAR(local.y, c.local.y, 1e-4f);
        EXPECT_EQ(RectangleContainsScreenPoint(c.min, c.size, c.point), c.inside);
    }
    glm::vec2 untouched(7);
    // A scale of zero cannot be divided by, so the call reports false and leaves the output alone.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle({0, 0}, {1, 1}, {0, 0}, {1, 1}, untouched, 0));
    EXPECT_EQ(untouched, glm::vec2(7));
}
