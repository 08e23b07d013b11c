// The names of the object layers: one table for the program (like a project
// setting), filled with the engine's defaults and extended by the game at
// start-up. Content names an object's layer by it; physics masks use it too.
#pragma once

#include <string>
#include <string_view>

namespace eng {

inline constexpr int kLayerCount = 32;

// The layer of that name, or -1 when none has it.
int LayerFromName(std::string_view name);
// The layer's name; "" when it has none or is out of range.
std::string LayerName(int layer);
void SetLayerName(int layer, std::string name);

}  // namespace eng
