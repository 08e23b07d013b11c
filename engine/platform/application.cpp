/*
 * Converts install modes to names and back. The reverse lookup compares with the forward one's
 * results, so the two can't drift apart.
 */
#include "platform/application.h"

namespace eng {

std::string_view InstallModeName(InstallMode mode) {
    switch (mode) {
        case InstallMode::Editor:
            return "Editor";
        case InstallMode::Developer:
            return "Developer";
        case InstallMode::Store:
            return "Store";
    }
    return {};
}

// The match is exact: "editor" gives nullopt.
std::optional<InstallMode> InstallModeFromName(std::string_view name) {
    for (InstallMode m : {InstallMode::Editor, InstallMode::Developer, InstallMode::Store})
        if (InstallModeName(m) == name) return m;
    return std::nullopt;
}

}  // namespace eng
