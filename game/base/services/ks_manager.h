// KSManager: the services kit's facade. One object carries it and every kit
// manager; it boots before the first scene, survives scene loads, counts
// launches and reports the start and end of each level.
#pragma once

#include <memory>

#include "core/execution_order.h"
#include "services/ab_testing_manager.h"
#include "services/ads_manager.h"
#include "services/analytics_manager.h"
#include "services/base_manager.h"
#include "services/ks_config.h"
#include "services/ks_data_manager.h"
#include "services/mmp_manager.h"
#include "services/no_internet_manager.h"
#include "services/push_notification_manager.h"
#include "services/role_managers.h"
#include "services/setting_manager.h"
#include "services/sound_manager.h"
#include "services/vibration_manager.h"

class KSManager : public BaseManager {
    ENG_TYPE(KSManager, BaseManager)
  public:
    static constexpr const char* VERSION = "0.1.0";
    static constexpr int kAttributionLaunch = 20;

    // The live facade of `world` (the KSMANAGER slot): nothing once destroyed.
    static KSManager* instance(const eng::World& world);
    // Editor or developer build: a facade lives and the World has devBuild set.
    static bool IsTestBuild(const eng::World& world);

    int executionOrder() const override { return ExecutionOrder::kKSManager; }

    bool HasGameStarted = false;
    std::shared_ptr<KSConfig> ksConfig;

    // Filled by each manager when it wakes.
    eng::Ref<ABTestingManager> abTestingManager;
    eng::Ref<AdsManager> adsManager;
    eng::Ref<AnalyticsManager> analyticsManager;
    eng::Ref<FbManager> fbManager;
    eng::Ref<GdprManager> gdprManager;
    eng::Ref<I18nManager> i18nManager;
    eng::Ref<MmpManager> mmpManager;
    eng::Ref<NoInternetManager> noInternetManager;
    eng::Ref<PushNotificationManager> pushNotificationManager;
    eng::Ref<RateManager> rateManager;
    eng::Ref<RequestManager> requestManager;
    eng::Ref<SettingManager> settingManager;
    eng::Ref<SoundManager> soundManager;
    eng::Ref<VibrationManager> vibrationManager;
    eng::Ref<KSDataManager> dataManager;

    void Awake() override;
    void Start() override;

    // Opens one level report; repeated starts before the end are ignored.
    void OnGameStarted(int level);
    // Closes the open report; ignored when none is open.
    void OnGameFinished(bool levelComplete, float score);

    bool IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }
    int GetPlayerLaunchCount() const;

    static void Reflect(eng::Fields<KSManager>& f) { f("ksConfig", &KSManager::ksConfig); }
};
