#include "services/mmp_manager.h"

#include "services/analytics_file.h"
#include "services/ks_manager.h"
#include "store/store.h"

void MmpManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->mmpManager = eng::RefOf(this);
}

void MmpManager::Start() {
    _initialized = true;
    auto pending = std::move(_onInitialized);
    _onInitialized.clear();
    for (auto& action : pending) action();
}

void MmpManager::AddInitializedCallback(std::function<void()> action) {
    if (!action) return;
    if (_initialized)
        action();
    else
        _onInitialized.push_back(std::move(action));
}

void MmpManager::SendEvent(const std::string& name) {
    // Each event marks a counter reaching a milestone, once per install. The
    // file is written at once while the store lags: a kill in between would
    // bring the counter back to the milestone at the next run. So a copy
    // already in the file is never written again, and the counter is saved
    // right after the event.
    if (AnalyticsEventRecorded(world(), name)) {
        DebugLog("[MMP] already sent : " + name);
    } else {
        DebugLog("[MMP] SendEvent : " + name);
        if (!AppendAnalyticsLine(world(), {{"event", name}}))
            DebugLogWarning("[MMP] event not written");
    }
    if (auto* store = world().Get<eng::KeyValueStore>()) store->Flush();
}
