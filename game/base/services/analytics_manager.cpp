/*
 * Turns game start and finish calls into records and hands each closed one to ReportOutbox, which
 * LateUpdate drives once a frame. At most one record is open at a time. The custom counters stay
 * in memory and bypass the outbox: OnDestroy appends them straight to the report file.
 */
#include "services/analytics_manager.h"

#include <cmath>

#include "services/analytics_file.h"
#include "services/ks_manager.h"
#include "services/report_outbox.h"

void AnalyticsManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->analyticsManager = eng::RefOf(this);
    // What a killed run had saved but not yet written.
    ReportOutbox::Deliver(world());
}

void AnalyticsManager::LateUpdate() {
    ReportOutbox::EndOfFrame(world());
}

// Only the last record can be open, because OnGameStarted closes it before pushing another. The
// pointer goes into the vector, so a later push_back may invalidate it.
GameRecord* AnalyticsManager::OpenRecord() {
    if (_records.empty() || !_records.back().open) return nullptr;
    return &_records.back();
}

void AnalyticsManager::Close(GameRecord& r) {
    const double now = world().time().unscaledTime;
    // Started at 12.5 s and closed at 15.0 s gives 2500 ms.
    r.playTimeMs = std::llround((now - double(r.startTime)) * 1000.0);
    r.open = false;
    nlohmann::json line = {
        {"level", r.level}, {"score", r.score}, {"status", r.status}, {"playTimeMs", r.playTimeMs}};
    if (r.played > 0) line["played"] = r.played;
    ReportOutbox::Queue(world(), line);
}

void AnalyticsManager::OnGameStarted(int level) {
    if (GameRecord* open = OpenRecord()) Close(*open);
    GameRecord r;
    r.level = level;
    r.startTime = world().time().unscaledTime;
    _records.push_back(r);
}

void AnalyticsManager::OnGameFinished(bool levelComplete, float score) {
    OnGameFinished(levelComplete, score, 0);
}

void AnalyticsManager::OnGameFinished(bool levelComplete, float score, int played) {
    GameRecord* r = OpenRecord();
    if (!r) return;
    r->score = score;
    r->played = played;
    r->status = levelComplete ? "WIN" : "LOSE";
    Close(*r);
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
    // Other keys are dropped, so names run from custom_event_0 to custom_event_15.
    if (key < 0 || key >= kCustomEventCount) return;
    _customEvents["custom_event_" + std::to_string(key)] += amount;
}

int AnalyticsManager::GetCustomEvent(int key) const {
    // A lookup with find adds no entry, so reading cannot defeat the empty test in OnDestroy.
    auto it = _customEvents.find("custom_event_" + std::to_string(key));
    return it == _customEvents.end() ? 0 : it->second;
}

void AnalyticsManager::OnDestroy() {
    BaseManager::OnDestroy();
    if (_customEvents.empty()) return;
    nlohmann::json line = {{"session", {{"games", _records.size()}, {"events", _customEvents}}}};
    AppendAnalyticsLine(world(), line);
}
