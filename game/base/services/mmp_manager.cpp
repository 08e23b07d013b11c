#include "services/mmp_manager.h"

#include "services/analytics_file.h"
#include "services/ks_manager.h"
#include "services/report_outbox.h"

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

void MmpManager::LateUpdate() {
    ReportOutbox::EndOfFrame(world());
}

void MmpManager::SendEvent(const std::string& name) {
    // Each event marks a counter reaching a milestone, once per install. The
    // event waits for the store to hold the counter, so a kill loses both or
    // neither; a store that lost a counter some other way (an older save)
    // reaches the milestone again, and a copy in the file is not sent twice.
    if (AnalyticsEventRecorded(world(), name)) {
        DebugLog("[MMP] already sent : " + name);
        return;
    }
    DebugLog("[MMP] SendEvent : " + name);
    ReportOutbox::Queue(world(), {{"event", name}});
}
