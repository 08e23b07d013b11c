// ABTestingManager: the player's A/B test sample. Drawn once, uniformly over
// "control" and the configured variants, stored, and never redrawn.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/execution_order.h"
#include "services/base_manager.h"

class ABTestingManager : public BaseManager {
    ENG_TYPE(ABTestingManager, BaseManager)
  public:
    static constexpr const char* PLAYER_SAMPLE = "KS_PLAYER_SAMPLE";

    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;
    void Start() override;

    // ABVersion + "-" + the trimmed variant name.
    std::string GetSampleName(const std::string& variant) const;
    // "control" then every configured variant, as sample names; empty without variants.
    std::vector<std::string> GetSampleList() const;
    // The first entry i with r < (i + 1) / n; "" for an empty list.
    static std::string PickSample(const std::vector<std::string>& list, float r);

    // The player's sample ("" when there is none), drawn and stored on the first call.
    const std::string& GetPlayerSample();
    bool IsPlayerSample(const std::string& a);
    bool IsPlayerSampleContains(const std::string& a);

  private:
    int Version() const;

    std::map<std::string, bool> _results;
    std::optional<std::string> _sample;
};
