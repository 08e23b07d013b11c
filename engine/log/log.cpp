/*
 * Passes each line to the console, then the sinks, then the in-memory list, with switches for the
 * first and last, and searches what was kept.
 */
#include "log.h"

#include <cstdio>

namespace eng {

Log::Log() = default;

bool Log::contains(std::string_view needle) const {
    return count(needle) > 0;
}

size_t Log::count(std::string_view needle) const {
    size_t n = 0;
    // Counts lines, not occurrences, and looks at the text but not the tag. An empty needle
    // matches each kept line.
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) ++n;
    return n;
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
    LogLine line{level, std::string(tag), std::string(text)};
    if (echo_) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        if (tag.empty())
            std::fprintf(out, "%s%.*s\n", prefix, int(text.size()), text.data());
        else
            std::fprintf(out, "%s[%.*s] %.*s\n", prefix, int(tag.size()), tag.data(),
                         int(text.size()), text.data());
        std::fflush(out);
    }
    // Sinks come before the capture, which moves the line's strings away.
    for (auto& s : sinks_) s(line);
    if (capture_) lines_.push_back(std::move(line));
}

}  // namespace eng
