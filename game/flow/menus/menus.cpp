/*
 * Connects the menus' buttons to flow states and screens. Each menu wires its buttons in Start and
 * unwires them in OnDestroy; a state change asked for by a button passes the ad step first, then
 * Game::setState does the work. Retry, back and next all lead to Home, which rebuilds the map, and
 * MenuHome::Update then moves on to Playing by itself, so Home is a stop on the way to a new run.
 */
#include "flow/menus/menus.h"

#include "flow/game.h"
#include "flow/screens/ui_map_selection.h"
#include "platform/input.h"
#include "services/ks_manager.h"

namespace {
// Transitions from the menus pass through the interstitial step of the ads pacing.
void ThroughInterstitial(const eng::World& world, std::function<void()> then) {
    // The transition is handed over as a callback, so it need not have happened when this returns;
    // without an ads manager it runs at once.
    KSManager* ks = KSBehaviour::ksManager(world);
    if (ks && ks->adsManager)
        ks->adsManager->ShowInterstitial(std::move(then), -1, false);
    else
        then();
}
void GoTo(const eng::World& world, Game::States s) {
    if (Game* g = Game::instance(world)) g->setState(s);
}
void OpenSettings(eng::World& world) {
    KSManager* ks = KSBehaviour::ksManager(world);
    if (ks && ks->settingManager) ks->settingManager->Show();
}
template <class F>
void Wire(eng::Ref<eng::Button>& button, const void* owner, F f) {
    // The menu serves as the owner key, so Unwire can remove its listener without a stored id.
    if (eng::Button* b = button.get()) b->onClick.AddListener(std::move(f), owner);
}
void Unwire(eng::Ref<eng::Button>& button, const void* owner) {
    if (eng::Button* b = button.get()) b->onClick.RemoveListener(owner);
}
}  // namespace

void MenuHome::Start() {
    Wire(bPlay, this, [this] { OnPlay(); });
    Wire(bSetting, this, [this] { OnSettings(); });
}
void MenuHome::OnDestroy() {
    // The callbacks capture this menu, so they must leave the buttons before it is gone.
    Unwire(bPlay, this);
    Unwire(bSetting, this);
    KSBehaviour::OnDestroy();
}

void MenuHome::Update() {
    // Takes no ad step, unlike OnPlay, and has no effect once the state is Playing.
    GoTo(world(), Game::States::Playing);
}

void MenuHome::LateUpdate() {
    KSManager* ks = ksManager();
    // The connection check is held back while an ad is on screen; without an ads manager it runs
    // on each late update.
    if (ks && ks->noInternetManager &&
        !(ks->adsManager && ks->adsManager->IsInterstitialOrRewardedVisible()))
        ks->noInternetManager->CheckInternet();
}

void MenuHome::OnPlay() {
    // Captures the world and not the menu, so the callback does not need this menu to exist when
    // it runs.
    ThroughInterstitial(world(), [w = &world()] { GoTo(*w, Game::States::Playing); });
}
void MenuHome::OnSettings() {
    OpenSettings(world());
}

void MenuGame::Start() {
    Wire(bBack, this, [this] { OnBack(); });
    Wire(bSetting, this, [this] { OnSettings(); });
    Wire(bMapSelection, this, [this] { OnMapSelection(); });
}
void MenuGame::OnDestroy() {
    Unwire(bBack, this);
    Unwire(bSetting, this);
    Unwire(bMapSelection, this);
    KSBehaviour::OnDestroy();
}
void MenuGame::OnBack() {
    ThroughInterstitial(world(), [w = &world()] { GoTo(*w, Game::States::Home); });
}
void MenuGame::OnSettings() {
    OpenSettings(world());
}
void MenuGame::OnMapSelection() {
    if (UIMapSelection* s = UIMapSelection::Find(world())) s->Show(true);
}

void MenuLose::Start() {
    Wire(bRetry, this, [this] { OnRetry(); });
}
void MenuLose::OnDestroy() {
    Unwire(bRetry, this);
    KSBehaviour::OnDestroy();
}
void MenuLose::Update() {
    auto* keys = world().Get<eng::Input>();
    // The Return key takes the same path as the retry button, ad step included.
    if (keys && keys->GetKeyDown("Return")) OnRetry();
}
void MenuLose::OnRetry() {
    // Home and not Playing, because only entering Home rebuilds the map and respawns the player.
    ThroughInterstitial(world(), [w = &world()] { GoTo(*w, Game::States::Home); });
}

void MenuWin::Start() {
    Wire(bNext, this, [this] { OnNext(); });
}
void MenuWin::OnDestroy() {
    Unwire(bNext, this);
    KSBehaviour::OnDestroy();
}
void MenuWin::OnNext() {
    // Entering Win has already advanced the level, so going Home is enough to build the next map.
    ThroughInterstitial(world(), [w = &world()] { GoTo(*w, Game::States::Home); });
}
