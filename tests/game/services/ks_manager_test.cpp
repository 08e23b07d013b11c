// The facade: boot, launch counting, level reports and the stub managers.
#include <functional>

#include "services_world.h"

namespace {

using KSManagerTest = ServicesTest;

// A test build leaves the debug settings of the configuration alone; the release test below runs
// the same launch and expects them cleared.
TEST_F(KSManagerTest, DevBuildLogsInitializeAndKeepsDebugConfig) {
    Launch({.devBuild = true});
    EXPECT_EQ(log().count("[GameUtils] KSManager : Initialize !"), 1u);
    EXPECT_TRUE(KSManager::IsTestBuild(world()));
    EXPECT_EQ(ks().ksConfig->activeLogs, 1);
    EXPECT_TRUE(ks().ksConfig->ABDebugLog);
}

TEST_F(KSManagerTest, ReleaseBuildIsSilentAndClearsDebugConfig) {
    Launch({.devBuild = false});
    EXPECT_FALSE(log().contains("KSManager : Initialize"));
    EXPECT_FALSE(log().contains("[AB Testing]"));
    EXPECT_FALSE(KSManager::IsTestBuild(world()));
    // Release builds change the configuration itself, so code that reads these fields later needs
    // no build check of its own.
    EXPECT_EQ(ks().ksConfig->activeLogs, 0);
    EXPECT_FALSE(ks().ksConfig->ABDebugLog);
}

TEST_F(KSManagerTest, EveryManagerRegistersOnTheFacade) {
    Launch();
    KSManager& k = ks();
    EXPECT_TRUE(k.abTestingManager && k.adsManager && k.analyticsManager && k.fbManager &&
                k.gdprManager && k.i18nManager && k.mmpManager && k.noInternetManager &&
                k.pushNotificationManager && k.rateManager && k.requestManager &&
                k.settingManager && k.soundManager && k.vibrationManager && k.dataManager);
    // The link has to work both ways: the facade holds the manager, and the manager finds its way
    // back to the same facade.
    EXPECT_EQ(k.soundManager->KSMANAGER().get(), &k);
    EXPECT_EQ(KSBehaviour::ksManager(world()), &k);
}

TEST_F(KSManagerTest, SecondCopyDestroysItselfAndLeavesTheLiveKit) {
    Launch();
    // Remembered before the second copy appears, since the copy brings managers of its own that
    // must not replace the registered ones.
    SoundManager* sound = ks().soundManager.get();
    KSBootstrapper::ExecuteKSManager(world());
    // The copy is counted only after this frame, which gives its destruction time to take effect.
    Frame();
    EXPECT_EQ(KSManager::instance(world()), &ks());
    EXPECT_EQ(ks().soundManager.get(), sound);
    EXPECT_EQ(world().FindObjectsOfType<KSManager>().size(), 1u);
    EXPECT_EQ(data().GetPlayerLaunchCount(), 1);  // the copy never counted a launch
    EXPECT_EQ(log().count("Huh... it seems you have two instance of KSManager."), 1u);
}

TEST_F(KSManagerTest, CountsLaunchesAcrossRuns) {
    Launch();
    EXPECT_EQ(ks().GetPlayerLaunchCount(), 1);
    EXPECT_TRUE(ks().IsFirstTimeAppLaunched());
    // The store carries over from one launch to the next within a test, so this one counts as the
    // player's second.
    Launch();
    EXPECT_EQ(ks().GetPlayerLaunchCount(), 2);
    EXPECT_FALSE(ks().IsFirstTimeAppLaunched());
}

TEST_F(KSManagerTest, TwentiethLaunchSendsItsAttributionEvent) {
    struct Case {
        int storedLaunches;
        bool sent;
    };
    // The launch itself adds one to the stored value: 18 becomes 19, 19 becomes 20 and sends the
    // event, and 20 becomes 21, already past it.
    for (Case c : {Case{18, false}, Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.storedLaunches);
        RemoveReport();
        Launch({.store = [&](eng::KeyValueStore& s) {
            s.SetInt("KS_PLAYER_LAUNCH_COUNT1", c.storedLaunches);
        }});
        Frame();
        auto events = Events();
        EXPECT_EQ(std::count(events.begin(), events.end(), "20_game_launch"), c.sent ? 1 : 0);
    }
}

// A kill after an event reached the report but before the counter reached the
// store brings the counter back to its milestone at the next run.
TEST_F(KSManagerTest, AnEventAlreadyReportedIsNotReportedAgain) {
    struct Case {
        const char* storedKey;
        int before;
        void (KSDataManager::*reach)();  // null: the launch itself
        const char* event;
    };
    const Case cases[] = {
        {"KS_PLAYER_LAUNCH_COUNT1", 19, nullptr, "20_game_launch"},
        {"REWARDEDS_NB1", 1, &KSDataManager::IncrementRewardedsNb, "2_rewardeds_watched"},
        {"INTERSTITIALS_NB1", 9, &KSDataManager::IncrementInterstitialsNb,
         "10_interstitials_watched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        RemoveReport();
        // Both runs put the counter back to the same value while the report stays, because
        // RemoveReport is called outside this loop. The second run thus reaches the milestone
        // again and must notice that the event is already there.
        for (int run = 0; run < 2; ++run) {
            Launch({.store = [&](eng::KeyValueStore& s) { s.SetInt(c.storedKey, c.before); }});
            // The launch counter has no call of its own here, since Launch has already raised it.
            if (c.reach) (data().*c.reach)();
            Frame();
            // Saved with the event, not a second later.
            std::string error;
            eng::Log quiet;
            quiet.setEcho(false);
            // Opens the directory as a second store, which reads what is really on disk; the
            // running store would answer from its own values even if nothing had been saved.
            auto file = eng::KeyValueStore::Open(store().file().parent_path(), quiet, &error);
            ASSERT_TRUE(file) << error;
            EXPECT_EQ(file->GetInt(c.storedKey), c.before + 1);
        }
        auto events = Events();
        EXPECT_EQ(std::count(events.begin(), events.end(), c.event), 1);
    }
}

TEST_F(KSManagerTest, RepeatedReportsCountOneGameAndOneLevel) {
    Launch();
    ks().OnGameFinished(true, 0);  // nothing open yet: ignored
    ks().OnGameStarted(3);
    // A second start while a game is open changes nothing, and likewise the second finish below
    // finds no open game. Without this, a repeated report would count as another game and level.
    ks().OnGameStarted(3);
    EXPECT_TRUE(ks().HasGameStarted);
    ks().OnGameFinished(true, 0);
    ks().OnGameFinished(true, 0);
    EXPECT_FALSE(ks().HasGameStarted);
    EXPECT_EQ(data().GetPlayerGameCount(), 1);
    EXPECT_EQ(data().GetLevelPlayed(), 1);
    EXPECT_EQ(data().GetLevelWon(), 1);
    // One record for two starts and three finishes.
    ASSERT_EQ(ks().analyticsManager->records().size(), 1u);
}

TEST_F(KSManagerTest, GameRecordTakesUnscaledPlayTime) {
    Launch();
    world().time().timeScale = 0.5f;
    ks().OnGameStarted(7);
    // 20 frames of 0.01 s are 200 ms of real time. At half speed the game clock advances only 100
    // ms, so the value below shows which of the two is used.
    Frame(20);
    ks().OnGameFinished(false, 12.5f);
    const GameRecord& r = ks().analyticsManager->records().at(0);
    EXPECT_EQ(r.playTimeMs, 200);
    EXPECT_EQ(r.status, "LOSE");
    EXPECT_TRUE(ReportLines().empty());  // not before the frame's end saves the counters
    Frame();
    // The record, then the first-level milestone.
    auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "1_level_played"}}));
    EXPECT_EQ(lines[0], (nlohmann::json{{"level", 7},
                                        {"score", 12.5},
                                        {"status", "LOSE"},
                                        {"playTimeMs", 200},
                                        {"played", 1}}));
}

TEST_F(KSManagerTest, CustomEventsAcceptKeysZeroToFifteen) {
    Launch();
    AnalyticsManager& a = *ks().analyticsManager;
    // Amounts for the same key add up, so two calls with 1 read back as 2.
    a.AddCustomEvent(0, 1);
    a.AddCustomEvent(0, 1);
    a.AddCustomEvent(15, 3);
    // 16 and -1 lie just outside the range on either side. Adding to them is ignored and reading
    // them gives 0, so a wrong key does no harm to the valid ones.
    a.AddCustomEvent(16, 5);
    a.AddCustomEvent(-1, 5);
    EXPECT_EQ(a.GetCustomEvent(0), 2);
    EXPECT_EQ(a.GetCustomEvent(15), 3);
    EXPECT_EQ(a.GetCustomEvent(16), 0);
    EXPECT_EQ(a.GetCustomEvent(-1), 0);
}

TEST_F(KSManagerTest, AdsRequestsAnswerAtOnceWithoutAnSdk) {
    Launch();
    int ran = 0;
    // No frame is run in this test, so both answers must come from within the calls themselves.
    EXPECT_FALSE(ks().adsManager->ShowInterstitial([&] { ++ran; }, -1, false));
    EXPECT_EQ(ran, 1);
    std::optional<bool> reward;
    EXPECT_FALSE(ks().adsManager->ShowRewarded([&](bool r) { reward = r; }));
    EXPECT_EQ(reward, false);
    // A refused request leaves the counter alone, even though its continuation ran.
    EXPECT_EQ(data().GetInterstitialsNb(), 0);
}

}  // namespace
