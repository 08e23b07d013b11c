// UIShop: the shop pop-up of the base ship, listing the items it sells once
// (UIShopItem). It shows alone (ModalScreens).
#pragma once

#include "core/popup_screen.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UIShopItem;

class UIShop : public PopupScreen {
    ENG_TYPE(UIShop, PopupScreen)
  public:
    // Closes the pop-up (may be none).
    eng::Ref<eng::Button> btClose;

    // The scene's pop-up, shown or not (none when the scene has none).
    static UIShop* Find(eng::World& world);

    // Its items, in the order they are laid out.
    std::vector<UIShopItem*> Items() const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIShop>& f) { f("btClose", &UIShop::btClose); }

  private:
    eng::Ref<eng::Button> _wired;
};
