// NoInternetManager: the connectivity check of the home screen. The desktop
// build is always treated as online, so the check does nothing yet.
#pragma once

#include "services/base_manager.h"

class NoInternetManager : public BaseManager {
    ENG_TYPE(NoInternetManager, BaseManager)
  public:
    int executionOrder() const override { return -15; }

    void Awake() override;
    void CheckInternet() {}
};
