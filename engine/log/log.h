// Severity- and tag-aware logging. One Log per World; engine services get it
// injected. Development lines (Dev) print only when the development switch is on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string tag;  // may be empty
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    Log();

    // The development-build switch (--dev): gates Dev().
    void setDevBuild(bool on) { dev_ = on; }
    bool devBuild() const { return dev_; }

    // Echo lines to stdout/stderr (on by default; tests turn it off).
    void setEcho(bool on) { echo_ = on; }
    // Keep every line in memory so tests can read them back.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<LogLine>& captured() const { return lines_; }
    void clearCaptured() { lines_.clear(); }
    // True when a captured line contains `needle`.
    bool contains(std::string_view needle) const;
    size_t count(std::string_view needle) const;

    // Extra sink (for instance a log file).
    void addSink(Sink s) { sinks_.push_back(std::move(s)); }

    void Write(LogLevel level, std::string_view tag, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, {}, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, {}, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, {}, text); }
    void Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
    void Warning(std::string_view tag, std::string_view text) {
        Write(LogLevel::Warning, tag, text);
    }
    void Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

    // Development-build only.
    void Dev(LogLevel level, std::string_view text) {
        if (dev_) Write(level, {}, text);
    }

  private:
    bool dev_ = false;
    bool echo_ = true;
    bool capture_ = false;
    std::vector<LogLine> lines_;
    std::vector<Sink> sinks_;
};

}  // namespace eng
