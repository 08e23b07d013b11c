// UrlOpener: opens a web address in the system browser. Only https addresses
// are handed on, so a setting cannot make the game start another program or
// open a local file. Headless runs and tests record instead of opening.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // False (with a log line) when `url` is not an https address or the
    // system could not open it.
    bool Open(std::string_view url, Log& log);
    static bool IsAllowed(std::string_view url);

  protected:
    virtual bool OpenChecked(const std::string& url) = 0;
};

class RecordingUrlOpener : public UrlOpener {
  public:
    const std::vector<std::string>& opened() const { return opened_; }

  protected:
    bool OpenChecked(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

  private:
    std::vector<std::string> opened_;
};

// The desktop's browser, through SDL.
class SystemUrlOpener : public UrlOpener {
  protected:
    bool OpenChecked(const std::string& url) override;
};

}  // namespace eng
