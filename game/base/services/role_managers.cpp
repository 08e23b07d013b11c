// Registration of the kit's stub managers on the facade.
#include "services/role_managers.h"

#include "services/ks_manager.h"

#include <algorithm>

namespace {
// Shared body of the Awake calls below: the member pointer picks the facade's field, and its type
// must match the manager's, so a mismatched pair does not compile. With no facade the manager
// stays unregistered.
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
void PushNotificationManager::Awake() {
    Register(&KSManager::pushNotificationManager, this);
}

// A stored code counts only while the list holds it: with EN and FR listed, a stored DE gives EN.
// The result is thus a member of any non-empty list, which NextLanguage relies on.
std::string I18nManager::CurrentLanguage() const {
    if (languages.empty()) return KSDataManager::DEFAULT_LANGUAGE;
    KSManager* ks = KSMANAGER().get();
    const std::string stored = ks && ks->dataManager ? ks->dataManager->GetLanguage() : "";
    return std::find(languages.begin(), languages.end(), stored) != languages.end() ? stored
                                                                                    : languages[0];
}

void I18nManager::NextLanguage() {
    KSManager* ks = KSMANAGER().get();
    if (languages.empty() || !ks || !ks->dataManager) return;
    auto at = std::find(languages.begin(), languages.end(), CurrentLanguage());
    // Wraps at the end: with two languages, index 1 gives (1 + 1) % 2 = 0. The empty list was
    // turned away above, so the modulo never divides by zero.
    const size_t next = (size_t(at - languages.begin()) + 1) % languages.size();
    ks->dataManager->SetLanguage(languages[next]);
}

// The callback runs before this call returns, so a caller must be ready for it by then.
void GdprManager::ShowPopup(std::function<void()> onClose) {
    DebugLog("[GDPR] no consent popup on this platform: the stored answers stand");
    if (onClose) onClose();
}
