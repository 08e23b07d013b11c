// Masks over the program's layer names (scene/layer_names.h).
#include "physics/layer_mask.h"

#include "scene/layer_names.h"

namespace eng {

int LayerMask::NameToLayer(std::string_view name) {
    return LayerFromName(name);
}

std::string LayerMask::LayerToName(int layer) {
    return LayerName(layer);
}

// Each known name sets one bit, so names on layers 0 and 2 give 1 | 4 = 5, and a repeated name
// changes nothing. The sign test must come before the shift, since shifting by -1 is undefined.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    ::eng::SetLayerName(layer, std::move(name));
}

// Writes the number even when the mask was read from a list of names.
void to_json(json& j, const LayerMask& m) {
    j = m.value;
}

// An integer is taken as raw bits without a range check, so -1 selects all layers. The list is
// gathered in a local mask, so a throw on an unknown name or a non-string element leaves m as it
// was.
void from_json(const json& j, LayerMask& m) {
    if (j.is_number_integer()) {
        m.value = j.get<int>();
        return;
    }
    if (!j.is_array())
        throw json::type_error::create(302, "a layer mask is a number or a list of layer names",
                                       &j);
    int mask = 0;
    for (auto& e : j) {
        int l = LayerMask::NameToLayer(e.get<std::string>());
        if (l < 0)
            throw json::other_error::create(501, "unknown layer '" + e.get<std::string>() + "'",
                                            &j);
        mask |= 1 << l;
    }
    m.value = mask;
}

}  // namespace eng
