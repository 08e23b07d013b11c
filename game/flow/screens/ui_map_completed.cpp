/*
 * Opens as a small panel that grows to full size and offers two buttons: next, which asks for an
 * interstitial and then for the next level, and a video that pays out. ModalScreen supplies the
 * OnOpen and OnClose hooks; the buttons are set up in the first and made inert in the second. The
 * video's answer comes back through OnRewardedWatched, and _awaitingVideo ties that answer to its
 * request.
 */
#include "flow/screens/ui_map_completed.h"

#include "core/data_manager.h"
#include "core/game_flow.h"
#include "economy/currency_drop_counter.h"
#include "flow/game.h"
#include "flow/map.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

UIMapCompleted* UIMapCompleted::Find(eng::World& world) {
    return world.FindObjectOfType<UIMapCompleted>(true);
}

void UIMapCompleted::Awake() {
    ModalScreen::Awake();
    if (eng::Button* b = btNext.get()) {
        b->onClick.AddListener([this] { OnClickBtNext(); }, this);
        _wiredNext = btNext;
    }
    if (eng::Button* b = btRewarded.get()) {
        b->onClick.AddListener([this] { OnClickBtRewarded(); }, this);
        _wiredRewarded = btRewarded;
    }
    // Hidden until the console opens it (the first Show wakes it).
    if (!_showing) Hide();
}

void UIMapCompleted::OnDestroy() {
    ModalScreen::OnDestroy();
    _scale.Kill();
    if (eng::Button* b = _wiredNext.get()) b->onClick.RemoveListener(this);
    if (eng::Button* b = _wiredRewarded.get()) b->onClick.RemoveListener(this);
}

int UIMapCompleted::SavedLevel() const {
    DataManager* dm = dataManager();
    return dm ? dm->GetLevel() : DataManager::DEFAULT_LEVEL;
}

int UIMapCompleted::CurrencyGainedOnMap() const {
    Game* g = Game::instance(world());
    Map* map = g ? g->map() : nullptr;
    const CurrencyDropCounter* c = map ? map->currencyDropCounter() : nullptr;
    return c ? c->TotalCurrencyGained() : 0;
}

bool UIMapCompleted::IsRewardedClaimed() const {
    // After a video started at stored level 4 this stays true until the stored level changes, so
    // replaying an earlier map brings no new offer.
    return lastRewardedWatchedLevel == SavedLevel();
}

void UIMapCompleted::UpdateBtRewardedVisual() {
    eng::Button* b = btRewarded.get();
    if (!b) return;
    const bool offered = !IsRewardedClaimed();
    b->gameObject().SetActive(offered);
    b->interactable = offered;
}

void UIMapCompleted::UpdateBtRewardedCurrencyPreview() {
    if (eng::Text* t = textAmountRewarded.get())
        t->text = "+" + std::to_string(CurrencyGainedOnMap());
}

void UIMapCompleted::OnOpen() {
    UpdateBtRewardedVisual();
    UpdateBtRewardedCurrencyPreview();
    if (eng::Button* b = btNext.get()) b->interactable = true;
    Display();
    eng::TweenSystem::Install(world());
    // The old tween is stopped before the scale is set, or it could overwrite the 0.1 start;
    // OutBack then overshoots 1 slightly before settling there.
    _scale.Kill();
    transform().setLocalScale(glm::vec3(kOpenScale));
    _scale = eng::DOScale(gameObject(), 1.f, kScaleDuration).SetEase(eng::Ease::OutBack);
}

void UIMapCompleted::OnClose(bool) {
    if (eng::Button* b = btNext.get()) b->interactable = false;
    if (eng::Button* b = btRewarded.get()) b->interactable = false;
    // Gone at once: whoever closes it (leaving the console, next) sees it closed.
    _scale.Kill();
    Hide();
}

void UIMapCompleted::OnClickBtNext() {
    KSManager* ks = ksManager();
    if (AdsManager* ads = ks ? ks->adsManager.get() : nullptr)
        ads->ShowInterstitial(nullptr, -1, false);
    if (GameFlow* g = game()) g->NextLevel();
    Show(false);
}

void UIMapCompleted::OnClickBtRewarded() {
    if (IsRewardedClaimed()) return;
    KSManager* ks = ksManager();
    AdsManager* ads = ks ? ks->adsManager.get() : nullptr;
    if (!ads) return;
    const int level = SavedLevel();
    // Set before the request, so that an answer given inside ShowRewarded itself still finds it
    // true and pays.
    _awaitingVideo = true;
    // The callback holds a Ref rather than `this`, since the panel can be gone by the time the
    // video ends.
    eng::Ref<UIMapCompleted> self = eng::RefOf(this);
    const bool started = ads->ShowRewarded([self](bool watched) {
        if (UIMapCompleted* s = self.get()) s->OnRewardedWatched(watched);
    });
    // Used up once a video starts, even if it is closed early; a video that
    // never shows leaves the offer standing.
    if (started)
        lastRewardedWatchedLevel = level;
    else
        _awaitingVideo = false;
    UpdateBtRewardedVisual();
}

void UIMapCompleted::OnRewardedWatched(bool hasWatched) {
    // One payment per video: a second answer for the same video pays nothing.
    const bool paying = hasWatched && _awaitingVideo;
    // Cleared on a refusal too, so a video first reported as not watched cannot pay through a
    // later answer.
    _awaitingVideo = false;
    if (paying)
        if (DataManager* dm = dataManager()) dm->AddCurrencySoft(CurrencyGainedOnMap());
    UpdateBtRewardedVisual();
}
