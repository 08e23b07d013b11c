// PlayerCameraController: the controller on the orbit virtual camera. First
// form: the framing distance the movement states ask for (4 on the ground,
// 6 hovering, 8 flying), written into the camera's framing follower.
#pragma once

#include "core/ks_behaviour.h"

class PlayerCameraController : public KSBehaviour {
    ENG_TYPE(PlayerCameraController, KSBehaviour)
  public:
    void Start() override;

    // At once, without easing.
    void SetCamDistance(float desiredDist);
    float baseDistance() const { return _baseDistance; }

  private:
    float _baseDistance = 0;
};
