/*
 * The label follows the DataManager's soft currency: Awake subscribes and writes the current count
 * without animation, and later changes reach UpdateCount, which rolls the text.
 */
#include "economy/currency_count.h"

#include "core/data_manager.h"
#include "tween/text_tween.h"
#include "tween/tween_system.h"
#include "ui/text.h"

void CurrencyCount::Awake() {
    KSBehaviour::Awake();
    DataManager* dm = dataManager();
    if (!dm) return;
    _listened = eng::RefOf(dm);
    _listener = dm->OnSetCurrencySoftCount.AddListener([this](int n) { UpdateCount(n); });
    if (eng::Text* t = txCurrencyCount.get()) t->text = std::to_string(dm->GetCurrencySoftCount());
}

void CurrencyCount::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (DataManager* dm = _listened.get()) dm->OnSetCurrencySoftCount.RemoveListener(_listener);
}

void CurrencyCount::UpdateCount(int newCount) {
    eng::Text* t = txCurrencyCount.get();
    if (!t) return;
    // Stops a roll still running on this label, which would otherwise go on writing the older
    // number.
    eng::TweenSystem::Install(world()).KillTweensOf(t);
    t->richText = false;
    // The callback runs after this method returns, so it holds a reference it can check instead of
    // the raw pointer.
    eng::Ref<eng::Text> label = txCurrencyCount;
    eng::DOText(
        world(), t,
        [label](const std::string& s) {
            if (eng::Text* l = label.get()) l->text = s;
        },
        std::to_string(newCount), kRollTime, eng::ScrambleMode::Numerals);
}
