// Content names of the geometry sources.
#include "nav/nav_settings.h"

namespace eng {

// Any value other than the first two is written as "both".
void to_json(nlohmann::json& j, const NavGeometrySource& s) {
    j = s == NavGeometrySource::Colliders   ? "colliders"
        : s == NavGeometrySource::Renderers ? "renderers"
                                            : "both";
}

// Changes s only when the name matches. An unknown name throws error 501 with the name in it, and
// a value that is not a string already throws in get.
void from_json(const nlohmann::json& j, NavGeometrySource& s) {
    const std::string name = j.get<std::string>();
    if (name == "colliders")
        s = NavGeometrySource::Colliders;
    else if (name == "renderers")
        s = NavGeometrySource::Renderers;
    else if (name == "both")
        s = NavGeometrySource::Both;
    else
        throw nlohmann::json::other_error::create(
            501, "geometry must be \"colliders\", \"renderers\" or \"both\", not \"" + name + "\"",
            &j);
}

}  // namespace eng
