/*
 * Starts SDL subsystems and records their flags only on success, so a failed start is not quit.
 */
#include "platform/sdl_subsystem.h"

#include <SDL.h>

namespace eng {

SdlSubsystem::SdlSubsystem(std::uint32_t flags) {
    if (SDL_InitSubSystem(flags) == 0)
        flags_ = flags;
    else
        error_ = SDL_GetError();
}

SdlSubsystem::~SdlSubsystem() {
    if (flags_) SDL_QuitSubSystem(flags_);
}

}  // namespace eng
