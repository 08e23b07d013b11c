// Material: how a mesh is coloured. Straight alpha: color.a below 1 makes it
// transparent (drawn after the opaque pass, back to front). Content form:
// {"color": [r, g, b, a], "emission": [r, g, b], "unlit": false} and, for a
// pattern drawn from the mesh's uvs, {"pattern": "arrows", "patternColor":
// [r, g, b], "textureScale": [u, v], "textureOffset": [u, v]}.
#pragma once

#include <tuple>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>

#include "json/glm_json.h"
#include "reflect/enum_names.h"

namespace eng {

// Procedural patterns: no texture files, so a web build draws the same.
enum class MaterialPattern {
    None,
    Arrows,   // chevrons pointing towards +v, one per tile
    Stripes,  // bands across v, one per tile
};
ENG_ENUM_JSON(MaterialPattern, {MaterialPattern::None, "none"}, {MaterialPattern::Arrows, "arrows"},
              {MaterialPattern::Stripes, "stripes"})

struct Material {
    glm::vec4 color{1, 1, 1, 1};
    glm::vec3 emission{0, 0, 0};
    bool unlit = false;
    MaterialPattern pattern = MaterialPattern::None;
    glm::vec3 patternColor{1, 1, 1};
    // uv' = uv * textureScale + textureOffset; moving the offset every frame scrolls the pattern.
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};

    bool transparent() const { return color.a < 0.999f; }
    auto key() const {
        return std::tie(color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b,
                        unlit, pattern, patternColor.r, patternColor.g, patternColor.b,
                        textureScale.x, textureScale.y, textureOffset.x, textureOffset.y);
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
