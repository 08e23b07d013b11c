// SettingManager: the kit's settings panel. For now opening it only logs.
#pragma once

#include "core/execution_order.h"
#include "services/base_manager.h"

class SettingManager : public BaseManager {
    ENG_TYPE(SettingManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    void Awake() override;
    void Show();
};
