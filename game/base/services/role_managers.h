// The kit's managers that have a role but little behaviour the game relies
// on: translation (its language list), consent (no popup on this platform),
// social login, rating and server requests. Each registers itself on the facade.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/execution_order.h"
#include "services/base_manager.h"

class I18nManager : public BaseManager {
    ENG_TYPE(I18nManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kTranslationManager; }
    void Awake() override;

    // Interface languages by code, in the order the language button cycles them.
    std::vector<std::string> languages{"EN"};
    // The stored language when it is one of `languages`, else the first.
    std::string CurrentLanguage() const;
    // Stores the language after the current one.
    void NextLanguage();

    static void Reflect(eng::Fields<I18nManager>& f) { f("languages", &I18nManager::languages); }
};

class GdprManager : public BaseManager {
    ENG_TYPE(GdprManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitManager; }
    void Awake() override;
    // The consent popup would be torn down here; there is none yet.
    void OnDestroyNotQuitting() override {}
    // Shows the consent popup and calls `onClose` once it closes. This
    // platform has no popup: the stored answers stand and it closes at once.
    void ShowPopup(std::function<void()> onClose);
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
