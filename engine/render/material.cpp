/*
 * Converts materials to and from JSON. Writing leaves out the pattern fields when there is no
 * pattern; reading accepts any subset of the known keys and throws on others, so a misspelt key is
 * reported instead of ignored.
 */
#include "render/material.h"

#include <string>

namespace nlohmann {

void adl_serializer<eng::Material>::to_json(json& j, const eng::Material& m) {
    j = json{{"color", m.color}, {"emission", m.emission}, {"unlit", m.unlit}};
    // Patterned materials only: plain ones print as they always did.
    if (m.pattern == eng::MaterialPattern::None) return;
    j["pattern"] = m.pattern;
    j["patternColor"] = m.patternColor;
    j["textureScale"] = m.textureScale;
    j["textureOffset"] = m.textureOffset;
}

void adl_serializer<eng::Material>::from_json(const json& j, eng::Material& m) {
    if (!j.is_object()) throw json::other_error::create(501, "a material is an object", &j);
    // Parsing fills a fresh default material, not m. Keys left out therefore reset to defaults
    // whatever m held before, and an error halfway through leaves m as it was.
    eng::Material out;
    for (auto& [key, value] : j.items()) {
        if (key == "color")
            out.color = value.get<glm::vec4>();
        else if (key == "emission")
            out.emission = value.get<glm::vec3>();
        else if (key == "unlit")
            out.unlit = value.get<bool>();
        else if (key == "pattern")
            out.pattern = value.get<eng::MaterialPattern>();
        else if (key == "patternColor")
            out.patternColor = value.get<glm::vec3>();
        else if (key == "textureScale")
            out.textureScale = value.get<glm::vec2>();
        else if (key == "textureOffset")
            out.textureOffset = value.get<glm::vec2>();
        else
            throw json::other_error::create(501, "unknown material key '" + key + "'", &j);
    }
    m = out;
}

}  // namespace nlohmann
