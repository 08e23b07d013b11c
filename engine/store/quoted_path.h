// A path in double quotes, as the store's log lines name files.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

inline std::string QuotedPath(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

}  // namespace eng
