/*
 * Opens and closes the map-completed panel and handles its next button. A click asks for an
 * interstitial when an ads manager exists, then moves the game flow to the next level, then closes
 * the panel. Neither the ad nor the level change is required for the close to happen.
 */
#include "ui/ui_map_completed.h"

#include "core/game_flow.h"
#include "services/ks_manager.h"

UIMapCompleted* UIMapCompleted::Find(eng::World& world) {
    return world.FindObjectOfType<UIMapCompleted>(true);
}

void UIMapCompleted::Awake() {
    ModalScreen::Awake();
    if (eng::Button* b = btNext.get()) {
        b->onClick.AddListener([this] { OnClickBtNext(); }, this);
        // Remembers the button that got the listener, so OnDestroy removes it from that one even
        // if btNext has since been pointed elsewhere.
        _wired = btNext;
    }
    // Hidden until the console opens it (the first Show wakes it).
    if (!_showing) Hide();
}

void UIMapCompleted::OnDestroy() {
    ModalScreen::OnDestroy();
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
}

void UIMapCompleted::OnOpen() {
    if (eng::Button* b = btNext.get()) b->interactable = true;
    Display();
}

void UIMapCompleted::OnClose(bool) {
    // Turned off along with the panel, so a late second click cannot advance the level again;
    // OnOpen turns it back on.
    if (eng::Button* b = btNext.get()) b->interactable = false;
    Hide();
}

void UIMapCompleted::OnClickBtNext() {
    KSManager* ks = ksManager();
    if (AdsManager* ads = ks ? ks->adsManager.get() : nullptr)
        ads->ShowInterstitial(nullptr, -1, false);
    if (GameFlow* g = game()) g->NextLevel();
    Show(false);
}
