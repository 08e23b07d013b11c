// PetFollower: the companion drone that the currency pieces fly into. It
// trails a point beside the player's shoulder, holds still within 2 units of
// it, and tilts its model forward while it catches up.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "core/ks_behaviour.h"
#include "tween/tween.h"

class PetFollower : public KSBehaviour {
    ENG_TYPE(PetFollower, KSBehaviour)
  public:
    static constexpr float kHoldDistance = 2;
    static constexpr float kMoveRate = 2;
    static constexpr float kTurnRate = 3;
    static constexpr float kTiltDegrees = 35;
    static constexpr float kTiltTime = 0.35f;

    eng::Ref<eng::Object> target;
    eng::Ref<eng::Object> visual;

    void Update() override;

    static void Reflect(eng::Fields<PetFollower>& f) {
        f("target", &PetFollower::target)("visual", &PetFollower::visual);
    }

  private:
    // The rotation about the vertical that faces where `o` faces.
    glm::quat Heading(const eng::Object& o) const;
    void TiltVisual(float degrees);
    eng::Tween _tilt;
};
