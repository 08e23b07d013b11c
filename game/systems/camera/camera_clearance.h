// CameraClearance: keeps the orbit camera out of walls. Each frame a small
// sphere is swept from the framed point on the player out to where the
// camera wants to be; when something solid stands in between, the camera
// distance drops at once to just before it, and grows back smoothly once
// the way is clear. The player, enemies, projectiles and triggers do not count.
#pragma once

#include <glm/vec3.hpp>

namespace eng {
class Object;
class World;
}  // namespace eng

class CameraClearance {
  public:
    static constexpr float kRadius = 0.25f;      // of the swept sphere, metres
    static constexpr float kMinDistance = 0.8f;  // the closest the camera comes
    static constexpr float kEaseOut = 3;         // share of the way back per second

    // The distance to use this frame. `from` is the framed point on
    // `followed` (whose colliders are skipped); `outward` the world offset
    // from it to the camera per unit of camera distance.
    float Step(eng::World& world, const eng::Object* followed, const glm::vec3& from,
               const glm::vec3& outward, float baseDistance, float dt);
    // Whether the last step shortened the distance.
    bool pulledIn() const { return _pulled; }
    float distance() const { return _current; }
    // The layers the sweep sees.
    static int SolidMask();

  private:
    float _current = -1;
    bool _pulled = false;
};
