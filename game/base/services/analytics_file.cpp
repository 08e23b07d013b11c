#include "services/analytics_file.h"

#include <fstream>
#include <string>

#include "scene/world.h"
#include "store/store.h"

std::optional<std::filesystem::path> AnalyticsFilePath(const eng::World& world) {
    auto* store = world.Get<eng::KeyValueStore>();
    if (!store) return std::nullopt;
    return store->file().parent_path() / kAnalyticsFileName;
}

bool AppendAnalyticsLine(const eng::World& world, const nlohmann::json& line) {
    auto path = AnalyticsFilePath(world);
    if (!path) return false;
    try {
        std::string text =
            line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::ofstream out(*path, std::ios::app | std::ios::binary);
        if (!out) return false;
        out << text;
        return bool(out.flush());
    } catch (...) {
        return false;  // a report must never take the game down
    }
}

bool AnalyticsEventRecorded(const eng::World& world, const std::string& name) {
    auto path = AnalyticsFilePath(world);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.find(name) == std::string::npos) continue;  // most lines, cheaply
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.size() == 1 && j.contains("event") && j["event"] == name)
            return true;
    }
    return false;
}
