// The kit's managers that have a role but no behaviour the game relies on yet:
// translation, consent, social login, rating and server requests. Each one
// only registers itself on the facade.
#pragma once

#include "core/execution_order.h"
#include "services/base_manager.h"

class I18nManager : public BaseManager {
    ENG_TYPE(I18nManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kTranslationManager; }
    void Awake() override;
};

class GdprManager : public BaseManager {
    ENG_TYPE(GdprManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }
    void Awake() override;
    // The consent popup would be torn down here; there is none yet.
    void OnDestroyNotQuitting() override {}
};

class FbManager : public BaseManager {
    ENG_TYPE(FbManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }
    void Awake() override;
};

class RateManager : public BaseManager {
    ENG_TYPE(RateManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }
    void Awake() override;
};

class RequestManager : public BaseManager {
    ENG_TYPE(RequestManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }
    void Awake() override;
};
