// The engine services every run has, headless or in a window: audio (a null
// output when headless), tweens, cameras, splines, and their content types.
#pragma once

namespace eng {
class World;
}

void InstallEngineServices(eng::World& world, bool headless);
