#include "services/ads_manager.h"

#include "services/ks_manager.h"

void AdsManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->adsManager = eng::RefOf(this);
}

bool AdsManager::ShowInterstitial(std::function<void()> action, int /*placement*/, bool /*force*/) {
    if (action) action();
    return false;
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (action) action(false);
    return false;
}
