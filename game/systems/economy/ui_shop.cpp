/*
 * Finds the shop pop-up and its items, and lets the close button hide it through Show(false).
 */
#include "economy/ui_shop.h"

#include "economy/ui_shop_item.h"
#include "scene/object.h"

UIShop* UIShop::Find(eng::World& world) {
    return world.FindObjectOfType<UIShop>(true);
}

std::vector<UIShopItem*> UIShop::Items() const {
    return gameObject().GetComponentsInChildren<UIShopItem>(true);
}

void UIShop::Awake() {
    PopupScreen::Awake();
    if (eng::Button* b = btClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        // Kept apart from `btClose` so OnDestroy unsubscribes from the button used here.
        _wired = btClose;
    }
}

void UIShop::OnDestroy() {
    PopupScreen::OnDestroy();
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
}
