// Floating-point numbers to and from text, independent of the locale: the
// standard's from_chars/to_chars where the library has them, a C-locale
// fallback where it does not (the browser build's library).
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace eng {

// True when all of `text` is one number; `out` is unchanged otherwise.
inline bool ParseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars)
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
#else
    // from_chars takes no sign '+' and no leading space; neither does this.
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t')
        return false;
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
#endif
}

// The shortest text that reads back as `v`.
inline std::string FormatShortest(double v) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
#else
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

}  // namespace eng
