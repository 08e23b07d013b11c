// DisableOnFirstUpdate: lets its object live through one frame (so that its
// components wake and start), then hides it for good; later activations are
// left alone.
#pragma once

#include "core/ks_behaviour.h"

class DisableOnFirstUpdate : public KSBehaviour {
    ENG_TYPE(DisableOnFirstUpdate, KSBehaviour)
  public:
    bool hasBeenDisabled() const { return _hasBeenDisabled; }
    void Update() override;

  private:
    bool _hasBeenDisabled = false;
};
