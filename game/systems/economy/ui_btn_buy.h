// UIBtnBuy: the price button of the shop and the module workshop. Green and
// clickable while the balance covers the price, red and not when it does not,
// following the balance while it is on screen; once bought it refuses clicks.
// It takes no money itself: a valid click is announced, and whoever listens pays.
#pragma once

#include <glm/vec4.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "scene/ref_fields.h"
#include "ui/button.h"
#include "ui/text.h"

class DataManager;

class UIBtnBuy : public KSBehaviour {
    ENG_TYPE(UIBtnBuy, KSBehaviour)
  public:
    static constexpr glm::vec4 kAffordable{0, 1, 0, 1};
    static constexpr glm::vec4 kTooDear{1, 0, 0, 1};

    eng::Event<> OnClickBuyValid;

    int _price = 100;
    bool _isBought = false;
    eng::Ref<eng::Text> _txtPrice;
    eng::Ref<eng::Object> _notBought, _bought;
    eng::Ref<eng::Button> _btn;

    int Price() const { return _price; }
    bool IsBought() const { return _isBought; }
    void SetIsBought(bool value) { SetBought(value); }
    void SetPrice(int newPrice);
    void SetBought(bool value);
    bool CanBuy(int currentCurrency) const { return currentCurrency >= _price; }
    void UpdateUI();
    // The click: refused once bought or when the balance is short.
    void OnClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIBtnBuy>& f) {
        f("_price", &UIBtnBuy::_price)("_isBought", &UIBtnBuy::_isBought);
        f("_txtPrice", &UIBtnBuy::_txtPrice)("_notBought", &UIBtnBuy::_notBought)(
            "_bought", &UIBtnBuy::_bought)("_btn", &UIBtnBuy::_btn);
    }

  private:
    eng::Ref<DataManager> _saveData;
    eng::Ref<eng::Button> _wired;
};
