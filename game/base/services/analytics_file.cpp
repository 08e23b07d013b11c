#include "services/analytics_file.h"

#include <fstream>
#include <string>
#include <string_view>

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
    // Opening a pipe put there would wait for a reader for good.
    std::error_code ec;
    const auto st = std::filesystem::status(*path, ec);
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) return false;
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

namespace {
// Lines longer than any the game writes are skipped unread, and only a
// regular file is read: a file put there by someone else (a device, a huge
// line) must not hold the game up or fill its memory.
constexpr std::size_t kMaxLine = 64 * 1024;

template <class Fn>
bool AnyLine(const eng::World& world, Fn&& matches) {
    auto path = AnalyticsFilePath(world);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return false;
    std::ifstream in(*path, std::ios::binary);
    std::string line;
    bool tooLong = false;
    char chunk[4096];
    while (in) {
        in.read(chunk, sizeof chunk);
        const std::string_view got(chunk, std::size_t(in.gcount()));
        for (std::size_t at = 0; at < got.size();) {
            const std::size_t nl = got.find('\n', at);
            const std::string_view part =
                got.substr(at, nl == std::string_view::npos ? nl : nl - at);
            if (!tooLong && line.size() + part.size() <= kMaxLine)
                line.append(part);
            else
                tooLong = true;
            if (nl == std::string_view::npos) break;
            if (!tooLong && matches(line)) return true;
            line.clear();
            tooLong = false;
            at = nl + 1;
        }
    }
    return !tooLong && !line.empty() && matches(line);
}
}  // namespace

bool AnalyticsEventRecorded(const eng::World& world, const std::string& name) {
    return AnyLine(world, [&](const std::string& line) {
        if (line.find(name) == std::string::npos) return false;  // most lines, cheaply
        const auto j = nlohmann::json::parse(line, nullptr, false);
        return j.is_object() && j.size() == 1 && j.contains("event") && j["event"] == name;
    });
}

bool AnalyticsLineRecorded(const eng::World& world, const nlohmann::json& wanted) {
    if (!wanted.is_object()) return false;
    return AnyLine(world, [&](const std::string& line) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        return j.is_object() && j.size() == wanted.size() && j == wanted;
    });
}
