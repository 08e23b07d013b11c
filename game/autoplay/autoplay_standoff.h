// Where the autoplay bot fights from, as a careful player picks a spot: at a
// given distance from its target, above it, out of the reach of every other
// enemy that sees that far, with nothing in the way of the shots, and no
// farther from the bot than it needs to be.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

class Damageable;
class Map;
namespace eng {
class PhysicsWorld;
}

namespace autoplay {

// An enemy that fires at what comes within its reach.
struct Threat {
    glm::vec3 at;
    float reach;
    const Damageable* who;
};

// The living enemies of the map that have a reach.
std::vector<Threat> ThreatsOf(const Map& map);

// How deep `p` lies inside the reaches (each grown by `margin`) of the
// threats other than `except`: 0 when it is out of all of them.
float Exposure(const std::vector<Threat>& threats, const glm::vec3& p, const Damageable* except,
               float margin);

struct Standoff {
    glm::vec3 at{0};
    float exposure = 0;
    bool clearShot = true;
};

// The best spot `distance` away from `aim` (the target's body), `height`
// above it, around it; `avoid` (when not null) is a spot to move away from,
// as when the one the bot holds gets it nowhere. Without `physics` no spot
// is tested for walls.
Standoff ChooseStandoff(eng::PhysicsWorld* physics, const std::vector<Threat>& threats,
                        const Damageable& target, const glm::vec3& aim, const glm::vec3& from,
                        float distance, float height, float margin, const glm::vec3* avoid);

}  // namespace autoplay
