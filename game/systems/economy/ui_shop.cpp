#include "economy/ui_shop.h"

#include "services/ks_manager.h"

UIShop* UIShop::Find(eng::World& world) {
    return world.FindObjectOfType<UIShop>(true);
}

void UIShop::Awake() {
    ModalScreen::Awake();
    if (eng::Button* b = btClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        _wired = btClose;
    }
    // Hidden until opened (the first Show wakes it).
    if (!_showing) Hide();
}

void UIShop::OnDestroy() {
    ModalScreen::OnDestroy();
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
}

void UIShop::OnClose(bool wasShown) {
    Hide();
    if (!wasShown) return;
    const float pitch = world().RandomRange(0.8f, 1.2f);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Close", 1, pitch, "", 0.03f);
}
