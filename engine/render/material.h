// Material: how a mesh is coloured. Straight alpha: color.a below 1 makes it
// transparent (drawn after the opaque pass, back to front). Content form:
// {"color": [r, g, b, a], "emission": [r, g, b], "unlit": false}.
#pragma once

#include <tuple>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>

#include "json/glm_json.h"

namespace eng {

struct Material {
    glm::vec4 color{1, 1, 1, 1};
    glm::vec3 emission{0, 0, 0};
    bool unlit = false;

    bool transparent() const { return color.a < 0.999f; }
    auto key() const {
        return std::tie(color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b,
                        unlit);
    }
    bool operator==(const Material& o) const { return key() == o.key(); }
    bool operator<(const Material& o) const { return key() < o.key(); }
};

}  // namespace eng

namespace nlohmann {
template <>
struct adl_serializer<eng::Material> {
    static void to_json(json& j, const eng::Material& m);
    // Missing keys keep their defaults; an unknown key is an error.
    static void from_json(const json& j, eng::Material& m);
};
}  // namespace nlohmann
