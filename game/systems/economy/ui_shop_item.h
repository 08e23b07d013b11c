// UIShopItem: one thing the shop sells once: its icon, description and price
// button, and an owned look once bought. The kinds say what a purchase
// delivers and how ownership is read back from the save data.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "core/ks_behaviour.h"
#include "economy/ui_btn_buy.h"
#include "scene/ref_fields.h"
#include "ui/image.h"
#include "ui/text.h"

class DataManager;

class UIShopItem : public KSBehaviour {
    ENG_TYPE(UIShopItem, KSBehaviour)
  public:
    std::string _icon;
    std::string _desc;
    int _price = 100;
    glm::vec4 normalBgColor{0.16f, 0.19f, 0.3f, 1};
    glm::vec4 _ownedBgColor{0.12f, 0.32f, 0.18f, 1};
    bool _isOwned = false;
    eng::Ref<eng::Image> _iconComponent;
    eng::Ref<eng::Text> _txtDesc;
    eng::Ref<UIBtnBuy> _btnBuy;
    eng::Ref<eng::Image> _background;

    bool IsOwned() const { return _isOwned; }
    int Price() const { return _price; }
    void SetIsOwned(bool value);

    virtual void UpdateUI();
    // The buy button accepted a click: pays the price once and delivers. Refused
    // when already owned or when the balance no longer covers the price.
    virtual void OnValidBuyClick();

    void UpdatePrice();
    void UpdateDesc();
    void UpdateIcon();
    void UpdateOwnedVisual();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIShopItem>& f) {
        f("_icon", &UIShopItem::_icon)("_desc", &UIShopItem::_desc)("_price", &UIShopItem::_price);
        f("normalBgColor", &UIShopItem::normalBgColor)("_ownedBgColor", &UIShopItem::_ownedBgColor);
        f("_isOwned", &UIShopItem::_isOwned)("_iconComponent", &UIShopItem::_iconComponent)(
            "_txtDesc", &UIShopItem::_txtDesc)("_btnBuy", &UIShopItem::_btnBuy)(
            "_background", &UIShopItem::_background);
    }

  protected:
    // What the kind hands over once paid (nothing for the plain item).
    virtual void Deliver() {}
    // Read back from the save data; the plain item only knows its own flag.
    virtual bool OwnedInSave() const { return _isOwned; }

  private:
    eng::Ref<UIBtnBuy> _wiredBuy;
    eng::Ref<DataManager> _saveData;
};
