// Layer names live in one table for the program, filled with the engine's
// defaults and extended by the game at start-up.
#include "physics/layer_mask.h"

#include <array>

namespace eng {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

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
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[layer] = std::move(name);
}

void to_json(json& j, const LayerMask& m) {
    j = m.value;
}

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
