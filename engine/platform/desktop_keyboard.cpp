/*
 * Keeps SDL text input running while the on-screen keyboard is shown.
 */
#include <SDL.h>

#include "platform/keyboard.h"

namespace eng {

void DesktopKeyboard::OnShown() {
    SDL_StartTextInput();
}
void DesktopKeyboard::OnHidden() {
    SDL_StopTextInput();
}

}  // namespace eng
