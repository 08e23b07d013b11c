#include "services/mmp_manager.h"

#include "services/analytics_file.h"
#include "services/ks_manager.h"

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
    DebugLog("[MMP] SendEvent : " + name);
    if (!AppendAnalyticsLine(world(), {{"event", name}}))
        DebugLogWarning("[MMP] event not written");
}
