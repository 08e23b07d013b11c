// MmpManager: attribution milestones. Events go to the kit's report file as
// {"event": name}, once the store holds the counter that reached the
// milestone (report_outbox.h); callers that must wait for the attribution side to
// be ready queue a callback, run once it is (after the manager's first frame).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/execution_order.h"
#include "services/base_manager.h"

class MmpManager : public BaseManager {
    ENG_TYPE(MmpManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    bool IsInitialized() const { return _initialized; }
    // Runs `action` now when initialised, else as soon as it is.
    void AddInitializedCallback(std::function<void()> action);
    void SendEvent(const std::string& name);

  private:
    bool _initialized = false;
    std::vector<std::function<void()>> _onInitialized;
};
