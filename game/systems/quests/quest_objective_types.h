// The names quest files give the objective kinds in "$type", and the one
// code module name written after them.
#pragma once

#include <string_view>

namespace QuestObjectiveTypes {
inline constexpr std::string_view kModule = "Stormsuit";
inline constexpr std::string_view kKill = "Kestrune.ObjectiveKillIntEntityID, Stormsuit";
inline constexpr std::string_view kPickup = "Kestrune.ObjectivePickup, Stormsuit";
}  // namespace QuestObjectiveTypes
