// The kit's report file: analytics.jsonl in the data folder (the folder of the
// key/value store), one JSON object per line. Writing never throws; without a
// store there is nowhere to write and the line is dropped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

inline constexpr const char* kAnalyticsFileName = "analytics.jsonl";

// The report file of this World, or nothing when it has no store.
std::optional<std::filesystem::path> AnalyticsFilePath(const eng::World& world);
// Appends `line` to the report file. False when it could not be written, or
// when something other than a regular file has taken its name.
bool AppendAnalyticsLine(const eng::World& world, const nlohmann::json& line);
// Whether the report file already holds the attribution event `name`.
bool AnalyticsEventRecorded(const eng::World& world, const std::string& name);
// Whether the report file already holds a line equal to `line`.
bool AnalyticsLineRecorded(const eng::World& world, const nlohmann::json& line);
