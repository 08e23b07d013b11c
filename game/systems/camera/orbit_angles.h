// How the orbit camera reads Euler angles. The engine reports them in 0..360;
// the orbit keeps pitch and roll signed (-180..180) so that a view ten degrees
// above the horizon is -10, not 350, and the -85..85 pitch clamp leaves it be.
#pragma once

#include <cmath>

#include <glm/vec3.hpp>

namespace OrbitAngles {

// The same angle in -180..180.
inline float Signed(float degrees) {
    float a = std::fmod(degrees + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}

// Engine angles with pitch (x) and roll (z) made signed; the yaw (y) is kept
// as given, since the orbit lets it run unbounded.
inline glm::vec3 FromEngine(const glm::vec3& euler) {
    return {Signed(euler.x), euler.y, Signed(euler.z)};
}

}  // namespace OrbitAngles
