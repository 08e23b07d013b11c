// CurrencyDropCounter: how many nuts the player gained on the current map.
// Owned by the map; spending never lowers it.
#pragma once

#include "events/event.h"
#include "scene/ref.h"

class DataManager;

class CurrencyDropCounter {
  public:
    explicit CurrencyDropCounter(DataManager* dataManager);
    ~CurrencyDropCounter();
    CurrencyDropCounter(const CurrencyDropCounter&) = delete;
    CurrencyDropCounter& operator=(const CurrencyDropCounter&) = delete;

    void OnPlayerCurrencyCountChange(int newCount);
    int TotalCurrencyGained() const { return totalCurrencyGained; }

  private:
    eng::Ref<DataManager> dataManager;
    int lastCurrencyCount = 0;
    int totalCurrencyGained = 0;
    eng::ListenerId _listener = 0;
};
