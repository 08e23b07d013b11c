/*
 * Holds the slot through which kit code finds the other managers, and turns launches and level
 * play into counter updates and reports. Awake claims the slot, Start counts the launch, and the
 * two game calls work as a pair around HasGameStarted, so a repeated start or a stray finish
 * changes no counter.
 */
#include "services/ks_manager.h"

KSManager* KSManager::instance(const eng::World& world) {
    return world.singletons().Get<KSManager>();
}

bool KSManager::IsTestBuild(const eng::World& world) {
    return instance(world) && world.options().devBuild;
}

void KSManager::Awake() {
    if (!world().singletons().Claim(this)) {
        // A second copy: its managers never wake, the live kit stays.
        world().Destroy(&gameObject());
        return;
    }
    world().DontDestroyOnLoad(&gameObject());
    // Must follow Claim: IsTestBuild looks the facade up in its slot and is false while none is
    // there, which would silence the logs of a developer build too.
    if (!IsTestBuild(world()) && ksConfig) {
        ksConfig->activeLogs = 0;
        ksConfig->ABDebugLog = false;
    }
    DebugLog("[GameUtils] KSManager : Initialize !");
}

void KSManager::Start() {
    KSDataManager* data = dataManager.get();
    if (!data) return;
    data->IncrementPlayerLaunchCount();
    // The count already includes this launch, and the test is for equality: launches 19 and 21
    // return here, 20 goes on.
    if (data->GetPlayerLaunchCount() != kAttributionLaunch) return;
    if (MmpManager* mmp = mmpManager.get())
        mmp->AddInitializedCallback([ref = mmpManager] {
            if (MmpManager* m = ref.get()) m->SendEvent("20_game_launch");
        });
}

int KSManager::GetPlayerLaunchCount() const {
    KSDataManager* data = dataManager.get();
    return data ? data->GetPlayerLaunchCount() : 0;
}

void KSManager::OnGameStarted(int level) {
    if (HasGameStarted) return;
    HasGameStarted = true;
    if (AnalyticsManager* a = analyticsManager.get()) a->OnGameStarted(level);
    if (KSDataManager* data = dataManager.get()) data->IncrementPlayerGameCount();
}

void KSManager::OnGameFinished(bool levelComplete, float score) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    KSDataManager* data = dataManager.get();
    // The record carries the number this finish gives LEVEL_PLAYED.
    const int played = data ? SaturatingAdd(data->GetLevelPlayed(), 1) : 0;
    if (AnalyticsManager* a = analyticsManager.get())
        a->OnGameFinished(levelComplete, score, played);
    if (data) data->IncrementLevelPlayed(levelComplete);
}
