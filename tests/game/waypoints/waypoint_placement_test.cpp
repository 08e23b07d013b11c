// Where a waypoint lands on the screen: over a target in view, else on the
// inset edge towards it, behind the camera too without mirroring.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "ui/waypoint_placement.h"

namespace {

// On the 400 x 800 screen used here this leaves x from 20 to 380 and y from 20 to 780, the edges
// that the expected values below refer to.
constexpr float kMargin = 20;

eng::CameraView View() {
    eng::CameraView v;
    v.fieldOfView = 60;
    v.pixelSize = {400, 800};
    return v;  // at the origin, looking along +Z
}

// Measures the shorter way round the circle, so that 180 and -180 count as the same direction:
// their difference of 360 becomes 0. For 170 and -170 the difference is 340, which gives 20.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360 - d);
}

TEST(WaypointPlacement, ByWhereTheTargetLies) {
    const struct {
        const char* name;
        glm::vec3 point;
        bool onScreen;
        glm::vec2 screen;  // NAN: not checked on that axis
        // Degrees on the screen: 0 points right, 90 up, 180 left and -90 down, with y growing
        // upwards.
        float angle;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, true, {200, 400}, -90},
        {"far right, in front", {100, 0, 10}, false, {380, 400}, 0},
        {"far left, in front", {-100, 0, 10}, false, {20, 400}, 180},
        {"high above, in front", {0, 100, 10}, false, {200, 780}, 90},
        {"behind, to the left", {-5, 0, -10}, false, {20, 400}, 180},
        {"behind, to the right", {5, 0, -10}, false, {380, 400}, 0},
        {"behind and above", {0, 5, -10}, false, {200, 780}, 90},
        {"right behind", {0, 0, -10}, false, {200, 20}, -90},
        {"right and up, in front", {100, 100, 10}, false, {380, 580}, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An arrow sits where the line from the centre meets the inset edge. For the 45 degree
        // row, 180 pixels right of (200, 400) reaches x = 380, and the same 180 up gives y = 580.
        const WaypointPlacement p = PlaceWaypoint(View(), c.point, kMargin);
        EXPECT_EQ(p.onScreen, c.onScreen);
        EXPECT_NEAR(p.screen.x, c.screen.x, 0.5f);
        EXPECT_NEAR(p.screen.y, c.screen.y, 0.5f);
        // The angle matters for arrows only, so the value in the row for a target in view isn't
        // compared.
        if (!c.onScreen) {
            EXPECT_LT(AngleGap(p.angle, c.angle), 0.5f) << p.angle;
        }
    }
}

TEST(WaypointPlacement, InViewItSitsWhereTheCameraDrawsTheTarget) {
    eng::CameraView v = View();
    // A moved and turned camera catches code that works only from the origin with no rotation.
    v.position = {3, 2, -4};
    v.rotation = glm::quat(glm::radians(glm::vec3(10, 25, 0)));
    // Points in front, given in the camera's own axes.
    for (const glm::vec3 local :
         {glm::vec3(1, 0.5f, 8), glm::vec3(-2, -3, 12), glm::vec3(0, 0, 5)}) {
        const glm::vec3 p = v.position + v.rotation * local;
        const glm::vec3 drawn = v.WorldToScreenPoint(p);
        // A positive z means the point is in front of the camera; behind it, the projected point
        // would be mirrored and no use for comparison.
        ASSERT_GT(drawn.z, 0);
        const WaypointPlacement at = PlaceWaypoint(v, p, kMargin);
        EXPECT_TRUE(at.onScreen);
        EXPECT_NEAR(at.screen.x, drawn.x, 0.5f);
        EXPECT_NEAR(at.screen.y, drawn.y, 0.5f);
    }
}

TEST(WaypointPlacement, OffScreenArrowsRideTheInsetEdgePointingOutward) {
    const eng::CameraView v = View();
    const glm::vec2 centre = v.pixelSize * 0.5f;
    int offScreen = 0;
    // The sweep covers 24 yaws and 7 pitches, 168 directions in all.
    for (int yaw = 0; yaw < 360; yaw += 15)
        for (int pitch = -75; pitch <= 75; pitch += 25) {
            const float y = glm::radians(float(yaw)), x = glm::radians(float(pitch));
            // A unit vector: yaw 0 with pitch 0 looks along +Z, and yaw 90 turns it to +X.
            const glm::vec3 dir(std::sin(y) * std::cos(x), std::sin(x), std::cos(y) * std::cos(x));
            const WaypointPlacement p = PlaceWaypoint(v, dir * 50.f, kMargin);
            if (p.onScreen) continue;
            ++offScreen;
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
            const bool onSide = std::abs(p.screen.x - kMargin) < 0.5f ||
                                std::abs(p.screen.x - (v.pixelSize.x - kMargin)) < 0.5f;
            const bool onTopOrBottom = std::abs(p.screen.y - kMargin) < 0.5f ||
                                       std::abs(p.screen.y - (v.pixelSize.y - kMargin)) < 0.5f;
            // Both kinds of check are needed: a point at x = 20 and y = 900 is on the side line,
            // yet only the bounds below reject it.
            EXPECT_TRUE(onSide || onTopOrBottom) << p.screen.x << ", " << p.screen.y;
            EXPECT_GE(p.screen.x, kMargin - 0.5f);
            EXPECT_LE(p.screen.x, v.pixelSize.x - kMargin + 0.5f);
            EXPECT_GE(p.screen.y, kMargin - 0.5f);
            EXPECT_LE(p.screen.y, v.pixelSize.y - kMargin + 0.5f);
            // The arrow points from the centre to where it sits.
            const glm::vec2 out = p.screen - centre;
            // Close to the centre the offset has no usable direction to compare with.
            if (glm::length(out) > 1) {
                EXPECT_LT(AngleGap(p.angle, glm::degrees(std::atan2(out.y, out.x))), 1.f);
            }
        }
    // Keeps the loop from passing by skipping nearly everything as on screen.
    EXPECT_GT(offScreen, 100) << "most of the directions are out of a 60 degree view";
}

TEST(WaypointPlacement, ArrowsOnOneEdgeMakeRoomForEachOther) {
    const glm::vec2 size{400, 800};
    // The angle is left at 0 because only positions are compared here.
    auto off = [](float x, float y) { return WaypointPlacement{false, {x, y}, 0}; };
    const struct {
        const char* name;
        std::vector<WaypointPlacement> in;
        std::vector<glm::vec2> out;
    } cases[] = {
        {"two close on the left", {off(20, 400), off(20, 410)}, {{20, 400}, {20, 500}}},
        {"near the top they go below", {off(20, 770), off(20, 775)}, {{20, 770}, {20, 670}}},
        {"far enough apart", {off(20, 300), off(20, 500)}, {{20, 300}, {20, 500}}},
        {"different edges", {off(20, 400), off(380, 400)}, {{20, 400}, {380, 400}}},
        {"along the bottom", {off(200, 20), off(230, 20)}, {{200, 20}, {300, 20}}},
        {"a pin stays over its target",
         {off(20, 400), WaypointPlacement{true, {22, 405}, -90}},
         {{20, 400}, {22, 405}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WaypointPlacement> p = c.in;
        // The last argument is the least gap along an edge. The first arrow keeps its place and
        // the second moves: 410 goes to 400 + 100 = 500. From 770 the same step would give 870,
        // past the limit of 780, so it goes down to 670. The list is changed in place, hence the
        // copy.
        SpreadAlongEdges(p, size, kMargin, 100);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].screen.x, c.out[i].x, 0.01f) << i;
            EXPECT_NEAR(p[i].screen.y, c.out[i].y, 0.01f) << i;
        }
    }
}

}  // namespace
