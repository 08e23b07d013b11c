// PushNotificationManager: local notifications; a stub on this platform.
#pragma once

#include <string>

#include "core/execution_order.h"
#include "services/base_manager.h"

class PushNotificationManager : public BaseManager {
    ENG_TYPE(PushNotificationManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;
    void DeleteNotification(const std::string& /*key*/) {}
    std::string GetStatus() const { return ""; }
};
