// AdsManager: interstitial and rewarded video requests. No ads SDK is wired
// in yet, so every request is refused at once: interstitial continuations run
// immediately and rewarded requests report false.
#pragma once

#include <functional>

#include "core/execution_order.h"
#include "services/base_manager.h"

class AdsManager : public BaseManager {
    ENG_TYPE(AdsManager, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    void Awake() override;

    // True when an interstitial will be shown; `action` runs after it, or at once.
    bool ShowInterstitial(std::function<void()> action, int placement = -1, bool force = false);
    // True when a video is being shown; `action` receives whether the reward was earned.
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsInterstitialOrRewardedVisible() const { return false; }
};
