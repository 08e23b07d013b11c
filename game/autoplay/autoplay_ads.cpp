/*
 * Reads the scene's ad and chest state to tell the bot whether to wait and which button it may
 * tap; a null button means none for now.
 */
#include "autoplay/autoplay_ads.h"

#include "interaction/chests/ui_chest_rewarded.h"
#include "services/house_ads_panel.h"
#include "services/ks_manager.h"
#include "ui/button.h"

namespace autoplay {

bool AdHasTheFrame(const eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    AdsManager* ads = ks ? ks->adsManager.get() : nullptr;
    return ads && (ads->IsInterstitialOrRewardedVisible() || ads->isPending());
}

eng::Button* AdCloseWhenDone(const eng::World& world) {
    auto* panel = world.FindObjectOfType<HouseAdsPanel>();
    eng::HouseAdsProvider* house = panel ? panel->house() : nullptr;
    if (!house || !house->current() || !house->current()->countdownDone()) return nullptr;
    eng::Button* close = panel->bClose.get();
    return close && close->gameObject().activeInHierarchy() ? close : nullptr;
}

eng::Button* ChestWatcher::WatchButton(eng::World& world) {
    // Searched again on each call for as long as no window is found.
    if (!window_) window_ = eng::RefOf(world.FindObjectOfType<UIChestRewarded>(true));
    UIChestRewarded* ui = window_.get();
    if (!ui || !ui->gameObject().activeInHierarchy() || !ui->IsShown() || ui->requestPending())
        return nullptr;
    ArmorChestRewards* chest = ui->currentChest();
    if (!chest || chest->CanOpen()) return nullptr;
    eng::Button* watch = ui->_bWatchRewarded.get();
    if (!watch || !watch->IsInteractable()) return nullptr;
    // A different chest or a higher watched count is progress and clears the tries. Without it,
    // three calls to Tapped make tries_ 3 and the button is withheld. The chest_ pointer is only
    // compared, not dereferenced.
    if (chest != chest_ || chest->currentWatchedRewardedCount != count_) {
        chest_ = chest;
        count_ = chest->currentWatchedRewardedCount;
        tries_ = 0;
    }
    return tries_ < kTriesWithoutProgress ? watch : nullptr;
}

}  // namespace autoplay
