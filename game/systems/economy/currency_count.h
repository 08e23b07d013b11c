// CurrencyCount: a label showing the nuts balance; each change rolls the new
// number in with scrambled digits.
#pragma once

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "tween/tween.h"
#include "ui/text.h"

class CurrencyCount : public KSBehaviour {
    ENG_TYPE(CurrencyCount, KSBehaviour)
  public:
    static constexpr float kRollTime = 0.2f;

    eng::Ref<eng::Text> txCurrencyCount;

    void UpdateCount(int newCount);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<CurrencyCount>& f) {
        f("txCurrencyCount", &CurrencyCount::txCurrencyCount);
    }

  private:
    eng::ListenerId _listener = 0;
    eng::Ref<DataManager> _listened;
};
