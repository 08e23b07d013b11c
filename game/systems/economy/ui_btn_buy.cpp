/*
 * Keeps a buy button's price, colour and clickability in step with the soft currency balance.
 * Balance changes, enabling and the setters all end in UpdateUI, while OnClick repeats the
 * ownership and balance test before raising OnClickBuyValid. Both paths share CanBuy, so a balance
 * equal to the price is enough.
 */
#include "economy/ui_btn_buy.h"

#include <string>

#include "core/data_manager.h"
#include "scene/object.h"

void UIBtnBuy::Awake() {
    KSBehaviour::Awake();
    if (DataManager* dm = dataManager()) {
        dm->OnSetCurrencySoftCount.AddListener(
            [this](int) {
                // Skipped while hidden, since OnEnable refreshes it when it is shown again.
                if (gameObject().activeInHierarchy()) UpdateUI();
            },
            this);
        _saveData = eng::RefOf(dm);
    }
    if (eng::Button* b = _btn.get()) {
        b->onClick.AddListener([this] { OnClick(); }, this);
        // Remembers the button actually subscribed to, so OnDestroy detaches from it even if
        // `_btn` is reassigned.
        _wired = _btn;
    }
}

void UIBtnBuy::OnEnable() {
    UpdateUI();
}

void UIBtnBuy::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (DataManager* dm = _saveData.get()) dm->OnSetCurrencySoftCount.RemoveListener(this);
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
    OnClickBuyValid.RemoveAllListeners();
}

void UIBtnBuy::SetPrice(int newPrice) {
    _price = newPrice;
    UpdateUI();
}

void UIBtnBuy::SetBought(bool value) {
    _isBought = value;
    UpdateUI();
}

void UIBtnBuy::UpdateUI() {
    if (eng::Text* t = _txtPrice.get()) t->text = std::to_string(_price);
    if (eng::Object* o = _notBought.get()) o->SetActive(!_isBought);
    if (eng::Object* o = _bought.get()) o->SetActive(_isBought);
    eng::Button* b = _btn.get();
    if (_isBought) {
        if (b) b->interactable = false;
        return;
    }
    const DataManager* dm = dataManager();
    // Without a data manager nothing is affordable; at price 100, a balance of 99 shows red and
    // 100 green.
    const bool affordable = dm && CanBuy(dm->GetCurrencySoftCount());
    if (b) b->interactable = affordable;
    if (eng::Text* t = _txtPrice.get()) t->color = affordable ? kAffordable : kTooDear;
}

void UIBtnBuy::OnClick() {
    const DataManager* dm = dataManager();
    // A bought item is never sold twice, whatever the button's look.
    if (_isBought || !dm || !CanBuy(dm->GetCurrencySoftCount())) return;
    OnClickBuyValid.Invoke();
}
