// nlohmann-json forms of glm vectors and quaternions: [x, y, z] arrays;
// a quaternion reads from Euler degrees [x, y, z] or [x, y, z, w].
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace eng {
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);
}  // namespace eng

namespace nlohmann {
// The glm types bring no JSON functions of their own, so these specialisations supply them.
// Reading uses at(), which throws when an array is too short; extra elements are ignored.
template <>
struct adl_serializer<glm::vec2> {
    static void to_json(json& j, const glm::vec2& v) { j = json::array({v.x, v.y}); }
    static void from_json(const json& j, glm::vec2& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>()};
    }
};
template <>
struct adl_serializer<glm::vec3> {
    static void to_json(json& j, const glm::vec3& v) { j = json::array({v.x, v.y, v.z}); }
    static void from_json(const json& j, glm::vec3& v) {
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
    }
};
template <>
struct adl_serializer<glm::vec4> {
    static void to_json(json& j, const glm::vec4& v) { j = json::array({v.x, v.y, v.z, v.w}); }
    static void from_json(const json& j, glm::vec4& v) {
        // The fourth number is optional: [1, 2, 3] reads as (1, 2, 3, 1).
        v = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(),
             j.size() > 3 ? j.at(3).get<float>() : 1.f};
    }
};
template <>
struct adl_serializer<glm::quat> {
    // Goes out through the vec3 form above, so a quaternion read from four numbers is written back
    // as three Euler angles.
    static void to_json(json& j, const glm::quat& q) { j = json(eng::QuatToEuler(q)); }
    static void from_json(const json& j, glm::quat& q) {
        // The array keeps w last but the constructor takes it first: [0, 0, 0, 1] becomes w = 1,
        // no rotation. The four numbers are used as given, without normalizing. Any other size is
        // read as Euler degrees, which throws below three elements.
        if (j.size() == 4)
            q = glm::quat(j.at(3).get<float>(), j.at(0).get<float>(), j.at(1).get<float>(),
                          j.at(2).get<float>());
        else
            q = eng::EulerToQuat(j.get<glm::vec3>());
    }
};
}  // namespace nlohmann
