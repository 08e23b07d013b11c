// BezierCurve: points of quadratic and cubic Bezier curves by repeated linear
// interpolation (the flight of armor pieces follows the quadratic one).
#pragma once

#include <glm/vec3.hpp>

namespace BezierCurve {

// a + (b - a) * t; t is not clamped, so t > 1 runs on past b.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// Lerp(Lerp(a, b, t), Lerp(b, c, t), t).
glm::vec3 QuadraticCurve(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float t);
// Lerp(QuadraticCurve(a, b, c, t), QuadraticCurve(b, c, d, t), t).
glm::vec3 CubicCurve(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                     float t);

}  // namespace BezierCurve
