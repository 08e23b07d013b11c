/*
 * Sums the rises of the currency balance by comparing each reported count with the one before.
 */
#include "economy/currency_drop_counter.h"

#include "core/data_manager.h"

CurrencyDropCounter::CurrencyDropCounter(DataManager* dm) : dataManager(eng::RefOf(dm)) {
    if (!dm) return;
    lastCurrencyCount = dm->GetCurrencySoftCount();
    _listener =
        dm->OnSetCurrencySoftCount.AddListener([this](int n) { OnPlayerCurrencyCountChange(n); });
}

CurrencyDropCounter::~CurrencyDropCounter() {
    if (DataManager* dm = dataManager.get()) dm->OnSetCurrencySoftCount.RemoveListener(_listener);
}

void CurrencyDropCounter::OnPlayerCurrencyCountChange(int newCount) {
    // Starting from 10, counts of 15, 8 and 12 add 5, 0 and 4, a total of 9.
    if (newCount > lastCurrencyCount) totalCurrencyGained += newCount - lastCurrencyCount;
    lastCurrencyCount = newCount;
}
