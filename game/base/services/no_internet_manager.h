// NoInternetManager: the connectivity check of the home screen. The desktop
// build is always treated as online, so the check does nothing yet.
#pragma once

#include "core/execution_order.h"
#include "services/base_manager.h"

class NoInternetManager : public BaseManager {
    ENG_TYPE(NoInternetManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;
    void CheckInternet() {}
};
