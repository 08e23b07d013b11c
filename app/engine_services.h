// The engine services every run has, headless or in a window: audio (a null
// output when headless), tweens, cameras, the interface, splines, and their
// content types. The front end's input system must already be installed.
#pragma once

#include <string>

namespace eng {
class World;
}

void InstallEngineServices(eng::World& world, bool headless);
// The same, with the mixed sound written to the WAV file `audioOut` (when
// not empty) instead of a sound card.
void InstallEngineServices(eng::World& world, bool headless, const std::string& audioOut);
