// Ground: the kill floor below a map's playable area. Whatever solid thing
// with health lands on it takes its life maximum + 1 and dies.
#pragma once

#include <vector>

#include "core/ks_behaviour.h"

class Damageable;
namespace eng {
class Collider;
}

class Ground : public KSBehaviour {
    ENG_TYPE(Ground, KSBehaviour)
  public:
    void OnCollisionEnter(const eng::Collision& collision) override;
    // The player's motor moves a kinematic body that never reports contacts
    // with static geometry: its capsule is tested against the floor instead.
    void FixedUpdate() override;

    // Triggers and things without health are left alone.
    void Kill(const eng::Collider& other);
    static void Kill(Damageable& victim);

  private:
    bool Touches(const std::vector<eng::Collider*>& found) const;
    bool _playerOnFloor = false;
};
