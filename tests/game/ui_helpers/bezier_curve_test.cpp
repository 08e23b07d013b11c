// Bezier points: the straight, quadratic and cubic forms at their ends, in
// between and past the end.
#include <gtest/gtest.h>

#include "ui/bezier_curve.h"

namespace {

struct Case {
    const char* what;
    glm::vec3 got;
    glm::vec3 want;
};

TEST(BezierCurve, PointsMatchTheirDefinitions) {
    const glm::vec3 a(0, 0, 0), b(2, 4, 0), c(4, 0, 2), d(6, 4, 2);
    const Case cases[] = {
        {"lerp at 0", BezierCurve::Lerp(a, b, 0), a},
        {"lerp at 1", BezierCurve::Lerp(a, b, 1), b},
        {"lerp half", BezierCurve::Lerp(a, b, 0.5f), {1, 2, 0}},
        {"lerp past the end", BezierCurve::Lerp(a, b, 2), {4, 8, 0}},
        {"lerp before the start", BezierCurve::Lerp(a, b, -1), {-2, -4, 0}},
        {"quadratic at 0", BezierCurve::QuadraticCurve(a, b, c, 0), a},
        {"quadratic at 1", BezierCurve::QuadraticCurve(a, b, c, 1), c},
        // (1-t)^2 a + 2t(1-t) b + t^2 c
        {"quadratic half", BezierCurve::QuadraticCurve(a, b, c, 0.5f), {2, 2, 0.5f}},
        {"quadratic quarter", BezierCurve::QuadraticCurve(a, b, c, 0.25f), {1, 1.5f, 0.125f}},
        {"cubic at 0", BezierCurve::CubicCurve(a, b, c, d, 0), a},
        {"cubic at 1", BezierCurve::CubicCurve(a, b, c, d, 1), d},
        // (1-t)^3 a + 3t(1-t)^2 b + 3t^2(1-t) c + t^3 d
        {"cubic half", BezierCurve::CubicCurve(a, b, c, d, 0.5f), {3, 2, 1}},
        {"cubic quarter", BezierCurve::CubicCurve(a, b, c, d, 0.25f), {1.5f, 1.75f, 0.3125f}},
    };
    for (const Case& k : cases) {
        EXPECT_NEAR(k.got.x, k.want.x, 1e-5f) << k.what;
        EXPECT_NEAR(k.got.y, k.want.y, 1e-5f) << k.what;
        EXPECT_NEAR(k.got.z, k.want.z, 1e-5f) << k.what;
    }
}

}  // namespace
