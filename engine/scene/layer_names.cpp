/*
 * Keeps one name per layer index in a single table, built with the default names on first use and
 * shared by the lookups and the setter.
 */
#include "scene/layer_names.h"

#include <array>

namespace eng {
namespace {

std::array<std::string, kLayerCount>& LayerNameTable() {
    static std::array<std::string, kLayerCount> names = [] {
        std::array<std::string, kLayerCount> n;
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

int LayerFromName(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them, layer 3 with the defaults.
    if (name.empty()) return -1;
    const auto& names = LayerNameTable();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LayerNameTable()[layer];
}

void SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    LayerNameTable()[layer] = std::move(name);
}

}  // namespace eng
