/*
 * Sells one item and keeps its look in step with ownership and price. UpdateUI pushes the fields
 * to the widgets and the buy button; the button's valid click comes back to OnValidBuyClick, which
 * charges, marks the item owned and calls Deliver. Derived kinds plug in through OwnedInSave and
 * Deliver.
 */
#include "economy/ui_shop_item.h"

#include "core/data_manager.h"
#include "scene/object.h"
#include "services/ks_manager.h"

void UIShopItem::Awake() {
    KSBehaviour::Awake();
    UpdateUI();
    if (UIBtnBuy* b = _btnBuy.get()) {
        b->OnClickBuyValid.AddListener([this] { OnValidBuyClick(); }, this);
        _wiredBuy = _btnBuy;
    }
    if (DataManager* dm = dataManager()) {
        dm->OnSetCurrencySoftCount.AddListener(
            [this](int) {
                if (gameObject().activeInHierarchy()) UpdateUI();
            },
            this);
        _saveData = eng::RefOf(dm);
    }
}

void UIShopItem::OnEnable() {
    // This only turns ownership on: a save that says no leaves a flag already set alone.
    if (OwnedInSave()) _isOwned = true;
    UpdateUI();
}

void UIShopItem::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (UIBtnBuy* b = _wiredBuy.get()) b->OnClickBuyValid.RemoveListener(this);
    if (DataManager* dm = _saveData.get()) dm->OnSetCurrencySoftCount.RemoveListener(this);
}

void UIShopItem::SetIsOwned(bool value) {
    _isOwned = value;
    UpdateUI();
}

void UIShopItem::UpdatePrice() {
    if (UIBtnBuy* b = _btnBuy.get()) b->SetPrice(_price);
}

void UIShopItem::UpdateDesc() {
    if (eng::Text* t = _txtDesc.get()) t->text = _desc;
}

void UIShopItem::UpdateIcon() {
    if (eng::Image* i = _iconComponent.get()) i->sprite = _icon;
}

void UIShopItem::UpdateOwnedVisual() {
    if (eng::Image* bg = _background.get()) bg->color = _isOwned ? _ownedBgColor : normalBgColor;
    if (UIBtnBuy* b = _btnBuy.get()) b->SetBought(_isOwned);
}

void UIShopItem::UpdateUI() {
    UpdatePrice();
    UpdateDesc();
    UpdateIcon();
    UpdateOwnedVisual();
}

void UIShopItem::OnValidBuyClick() {
    DataManager* dm = dataManager();
    // The price of this click, checked again: a second tap, or a balance
    // spent elsewhere since the button's refresh, buys nothing.
    const int price = _price;
    if (_isOwned || OwnedInSave() || !dm || dm->GetCurrencySoftCount() < price) {
        // The save knows of a purchase this flag missed, so the look catches up and nothing is
        // charged.
        if (!_isOwned && OwnedInSave()) SetIsOwned(true);
        return;
    }
    dm->RemoveCurrencySoft(price);
    // Set before Deliver, so a click arriving during delivery is refused by the check above.
    _isOwned = true;
    UpdateUI();
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Pay", 0.75f, world().RandomRange(0.8f, 1.2f), "", 0.03f);
    Deliver();
}
