// SoundEffectSetup: the options of one effect request. The defaults are what
// every game call uses: the clip's own channel, 0.03 s between restarts.
#pragma once

#include <string>

namespace eng {
class Transform;
}

struct SoundEffectSetup {
    float delta = 0.03f;  // seconds before the same channel may start again
    std::string key;      // suffix that opens a separate channel for the same clip
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    eng::Transform* spacialParent = nullptr;  // positional sound: follows this transform
    float spacialMaxDistance = 10;
};
