/*
 * Builds each curve by blending two curves of one degree lower with the same t.
 */
#include "ui/bezier_curve.h"

namespace BezierCurve {

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 QuadraticCurve(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float t) {
    // At t = 0.5 this gives a/4 + b/2 + c/4.
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

glm::vec3 CubicCurve(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     float t) {
    return Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t);
}

}  // namespace BezierCurve
