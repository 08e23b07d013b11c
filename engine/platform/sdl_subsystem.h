// Holds one reference on SDL subsystems for as long as it lives. SDL counts
// these references, so the window, the event pump and audio can each hold
// their own without knowing about the others.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class SdlSubsystem {
  public:
    // `flags` are SDL_INIT_* bits.
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return flags_ != 0; }
    // SDL's message when the subsystems failed to start.
    const std::string& error() const { return error_; }

  private:
    std::uint32_t flags_ = 0;
    std::string error_;
};

}  // namespace eng
