// File keys: the part of a data-folder file name that content chooses (a
// quest's guid in "Quest_" + guid). Letters, digits, '-' and '_' only, so no
// key can climb out of the folder or name another kind of file.
#pragma once

#include <string_view>

inline constexpr size_t kMaxFileKeyLength = 100;

inline bool IsValidFileKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxFileKeyLength) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
