/*
 * Registers the store with the facade, stamps the first launch and keeps the usage counters. Each
 * increment reads the stored count, adds one, saves it and only then tests the new value against
 * its milestones, so the saved count is already up to date when an event goes out.
 */
#include "services/ks_data_manager.h"

#include <algorithm>
#include <chrono>

#include "services/ks_manager.h"

void KSDataManager::Awake() {
    ADataManager::Awake();
    if (KSManager* ks = KSManager::instance(world())) ks->dataManager = eng::RefOf(this);
    // The first launch's time; later launches keep it.
    if (!HasKey(TIMESTAMP)) SetInt(TIMESTAMP, GetTimestamp());
}

int KSDataManager::GetTimestamp() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return int(ms / 1000);
}

void KSDataManager::IncrementInterstitialsNb() {
    int n = SaturatingAdd(GetInterstitialsNb(), 1);
    SetInt(INTERSTITIALS_NB, n);
    CheckMmpEvent(n, _interstitialsWatchedMilestones, "_interstitials_watched");
}

void KSDataManager::IncrementRewardedsNb() {
    int n = SaturatingAdd(GetRewardedsNb(), 1);
    SetInt(REWARDEDS_NB, n);
    CheckMmpEvent(n, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void KSDataManager::IncrementLevelPlayed(bool win) {
    int played = SaturatingAdd(GetLevelPlayed(), 1);
    SetInt(LEVEL_PLAYED, played);
    CheckMmpEvent(played, _levelPlayedMilestones, "_level_played");
    // A loss counts as played but leaves the won counter and its milestones alone.
    if (!win) return;
    int won = SaturatingAdd(GetLevelWon(), 1);
    SetInt(LEVEL_WON, won);
    CheckMmpEvent(won, _levelsReachedMilestones, "_level_reached");
}

void KSDataManager::CheckMmpEvent(int value, std::span<const int> milestones,
                                  std::string_view endString) {
    // The match is exact, not a threshold: a count of 10 interstitials sends
    // "10_interstitials_watched", while 11 sends nothing.
    if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
    KSManager* ks = KSManager::instance(world());
    // Without a facade or an attribution manager nothing is sent.
    if (MmpManager* mmp = ks ? ks->mmpManager.get() : nullptr)
        mmp->SendEvent(std::to_string(value) + std::string(endString));
}
