// The running application as the game sees it: how it was installed, whether
// it is paused (in the background), and whether someone asked it to quit.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

// Editor: run from the development tools; Developer: a development build
// (--dev); Store: what players run.
enum class InstallMode { Editor, Developer, Store };

std::string_view InstallModeName(InstallMode mode);
std::optional<InstallMode> InstallModeFromName(std::string_view name);

class Application {
  public:
    explicit Application(InstallMode mode = InstallMode::Store) : installMode_(mode) {}

    InstallMode installMode() const { return installMode_; }

    bool isPaused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    // The main loop stops at the end of the frame in which this was asked.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

  private:
    InstallMode installMode_;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
