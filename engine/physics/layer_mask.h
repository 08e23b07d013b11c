// Physics layers: 32 named slots shared by the whole program (like a project
// setting), and masks of them for queries. Content JSON may write a mask as a
// number or as a list of layer names.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "reflect/reflect.h"
#include "scene/layer_names.h"

namespace eng {

struct LayerMask {
    static constexpr int kLayerCount = ::eng::kLayerCount;
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    // What ray and shape casts see unless told otherwise: all but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks read as plain ints
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1) != 0;
    }

    // The layer of that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer ("" when unnamed or out of range).
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static int GetMask(const std::vector<std::string>& names);
    // Names a layer (the game adds "Player", "Enemy" ...). Out of range is ignored.
    static void SetLayerName(int layer, std::string name);
};

void to_json(json& j, const LayerMask& m);
// A number, or an array of layer names (an unknown name is an error).
void from_json(const json& j, LayerMask& m);

}  // namespace eng
