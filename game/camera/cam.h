// Cam: the camera singleton's base; CamTPS: the third-person camera that
// fills the CAM slot. First forms: the camera work grows them.
#pragma once

#include "core/ks_behaviour.h"

class Cam : public KSBehaviour {
    ENG_TYPE(Cam, KSBehaviour)
public:
    int executionOrder() const override { return -1; }
};

class CamTPS : public Cam {
    ENG_TYPE(CamTPS, Cam)
public:
    void Awake() override;
};
