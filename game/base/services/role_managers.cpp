// Registration of the kit's stub managers on the facade.
#include "services/role_managers.h"

#include "services/ks_manager.h"

namespace {
template <class M>
void Register(eng::Ref<M> KSManager::*field, M* self) {
    if (KSManager* ks = self->KSMANAGER().get()) ks->*field = eng::RefOf(self);
}
}  // namespace

void I18nManager::Awake() {
    Register(&KSManager::i18nManager, this);
}
void GdprManager::Awake() {
    Register(&KSManager::gdprManager, this);
}
void FbManager::Awake() {
    Register(&KSManager::fbManager, this);
}
void RateManager::Awake() {
    Register(&KSManager::rateManager, this);
}
void RequestManager::Awake() {
    Register(&KSManager::requestManager, this);
}
void NoInternetManager::Awake() {
    Register(&KSManager::noInternetManager, this);
}
void PushNotificationManager::Awake() {
    Register(&KSManager::pushNotificationManager, this);
}
