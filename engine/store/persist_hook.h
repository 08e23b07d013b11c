// A hook run after the game's saved data reached its files (a store flush, an
// atomic file write). The browser build uses it to copy the data folder to
// the browser's persistent storage; the desktop has none.
#pragma once

#include <functional>

namespace eng {

// Replaces the hook; an empty function removes it. Called on the main thread.
void SetPersistHook(std::function<void()> hook);
// Runs the hook, if any.
void NotifyPersisted();

}  // namespace eng
