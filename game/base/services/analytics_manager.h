// AnalyticsManager: the session's game records (level, score, "WIN"/"LOSE",
// play time) and custom event counters. Each record goes to the kit's report
// file when it closes, once the store holds the counters of that finish
// (report_outbox.h); the counters are written when the session ends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/execution_order.h"
#include "services/base_manager.h"

struct GameRecord {
    int level = 0;
    float score = 0;
    std::string status;        // "WIN" or "LOSE"; "" when a new start cut it short
    long long playTimeMs = 0;  // unscaled time from start to close
    float startTime = 0;       // unscaled clock at the start
    bool open = true;
    int played = 0;  // the finish's number (LEVEL_PLAYED after it); 0: none
};

class AnalyticsManager : public BaseManager {
    ENG_TYPE(AnalyticsManager, BaseManager)
  public:
    static constexpr int kCustomEventCount = 16;

    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Opens a record; a record still open is closed first with its play time.
    void OnGameStarted(int level);
    // Fills and closes the open record; nothing when none is open.
    void OnGameFinished(bool levelComplete, float score);
    // The same, the record carrying `played`, the finish's number: it tells a
    // copy written before a kill from a later finish with the same values.
    void OnGameFinished(bool levelComplete, float score, int played);
    // Keys 0 to 15 only; adds `amount` to "custom_event_" + key.
    void AddCustomEvent(int key, int amount);
    int GetCustomEvent(int key) const;

    const std::vector<GameRecord>& records() const { return _records; }

  private:
    GameRecord* OpenRecord();
    void Close(GameRecord& r);

    std::vector<GameRecord> _records;
    std::map<std::string, int> _customEvents;
};
