#include "services/no_internet_manager.h"

#include "platform/connectivity.h"
#include "services/ks_manager.h"

void NoInternetManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->noInternetManager = eng::RefOf(this);
    if (eng::Object* o = canvas.get()) o->SetActive(false);
}

void NoInternetManager::CheckInternet() {
    _lastCheckFrame = world().time().frameCount;
    auto* net = world().Get<eng::Connectivity>();
    const bool online = !net || net->IsInternetReachable();
    if (eng::Object* o = canvas.get()) o->SetActive(!online);
}

void NoInternetManager::LateUpdate() {
    // Runs before the home menu's check of this frame: no check last frame
    // means the home screen is gone.
    if (world().time().frameCount - _lastCheckFrame > 1)
        if (eng::Object* o = canvas.get(); o && o->activeSelf()) o->SetActive(false);
}

bool NoInternetManager::IsOverlayShown() const {
    eng::Object* o = canvas.get();
    return o && o->activeInHierarchy();
}
