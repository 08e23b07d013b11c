/*
 * Moves the game between states from the menus' buttons. Play, back, retry and next go through an
 * interstitial and set the state in its continuation, while Home's own Update sets Playing
 * directly. Without a game, a state change does nothing.
 */
#include "core/menus/menus.h"

#include "core/game.h"
#include "platform/input.h"
#include "services/ks_manager.h"

namespace {
// Transitions from the menus pass through the interstitial step of the ads pacing.
void ThroughInterstitial(std::function<void()> then) {
    // Without an ads manager the continuation runs at once, so the transition still happens.
    KSManager* ks = KSBehaviour::ksManager();
    if (ks && ks->adsManager)
        ks->adsManager->ShowInterstitial(std::move(then), -1, false);
    else
        then();
}
void GoTo(Game::States s) {
    if (Game* g = KSBehaviour::game()) g->setState(s);
}
void OpenSettings() {
    KSManager* ks = KSBehaviour::ksManager();
    if (ks && ks->settingManager) ks->settingManager->Show();
}
}  // namespace

void MenuHome::Update() {
    GoTo(Game::States::Playing);
}

void MenuHome::LateUpdate() {
    KSManager* ks = ksManager();
    // The connection check waits while an interstitial or rewarded ad is visible.
    if (ks && ks->noInternetManager &&
        !(ks->adsManager && ks->adsManager->IsInterstitialOrRewardedVisible()))
        ks->noInternetManager->CheckInternet();
}

void MenuHome::OnPlay() {
    ThroughInterstitial([] { GoTo(Game::States::Playing); });
}
void MenuHome::OnSettings() {
    OpenSettings();
}
void MenuGame::OnBack() {
    ThroughInterstitial([] { GoTo(Game::States::Home); });
}
void MenuGame::OnSettings() {
    OpenSettings();
}
void MenuLose::Update() {
    // The input service may be absent; the retry button's handler works without it.
    auto* keys = world().Get<eng::Input>();
    if (keys && keys->GetKeyDown("Return")) OnRetry();
}

void MenuLose::OnRetry() {
    ThroughInterstitial([] { GoTo(Game::States::Home); });
}
void MenuWin::OnNext() {
    ThroughInterstitial([] { GoTo(Game::States::Home); });
}
