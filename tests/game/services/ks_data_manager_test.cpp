// The kit's stored values: defaults, switches, milestone events, first launch time.
#include <climits>
#include <functional>

#include "services_world.h"

namespace {

using KSDataManagerTest = ServicesTest;

TEST_F(KSDataManagerTest, FreshInstallReadsTheDefaults) {
    Launch({.devBuild = false});  // no A/B debug line, which would draw the sample
    KSDataManager& d = data();
    EXPECT_TRUE(d.GetVibration());
    EXPECT_TRUE(d.GetSoundEffect());
    EXPECT_TRUE(d.GetSoundMusic());
    // "EN" is a fallback and is not written to the store, so HasLanguage on the next line still
    // tells a player who has not chosen a language from one who chose English.
    EXPECT_EQ(d.GetLanguage(), "EN");
    EXPECT_FALSE(d.HasLanguage());
    EXPECT_TRUE(d.GetGdprAds());
    EXPECT_TRUE(d.GetGdprAnalytics());
    EXPECT_FALSE(d.HasPlayerSample());
    EXPECT_FALSE(d.GetIosConsentFlowShown());
    EXPECT_EQ(d.GetAdvertisingId(), "");
    EXPECT_TRUE(d.GetBasaltRevenue().empty());
    EXPECT_EQ(d.GetPlayerGameCount(), 0);
    EXPECT_EQ(d.GetInterstitialsNb(), 0);
    EXPECT_EQ(d.GetRewardedsNb(), 0);
    EXPECT_EQ(d.GetLevelPlayed(), 0);
    EXPECT_EQ(d.GetLevelWon(), 0);
    EXPECT_EQ(d.GetPlayerLaunchCount(), 1);  // this launch
}

TEST_F(KSDataManagerTest, SwitchesToggleAndOnlyOneReadsOn) {
    struct Switch {
        const char* storedKey;
        bool (KSDataManager::*get)() const;
        void (KSDataManager::*toggle)();
    };
    // Each row ties a stored key to its getter and toggle, so that the test can check the store
    // itself and not just what the getter makes of it.
    const Switch switches[] = {
        {"VIBRATION1", &KSDataManager::GetVibration, &KSDataManager::ToggleVibration},
        {"SOUNDEFFECT1", &KSDataManager::GetSoundEffect, &KSDataManager::ToggleSoundEffect},
        {"SOUNDMUSIC1", &KSDataManager::GetSoundMusic, &KSDataManager::ToggleSoundMusic},
    };
    Launch();
    KSDataManager& d = data();
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.storedKey);
        (d.*s.toggle)();
        EXPECT_FALSE((d.*s.get)());
        // The fallback of -1 tells a stored 0 from a missing key, which would otherwise both read
        // as 0.
        EXPECT_EQ(store().GetInt(s.storedKey, -1), 0);
        (d.*s.toggle)();
        EXPECT_TRUE((d.*s.get)());
        // A value other than 0 and 1 reads as off. The toggle goes by that reading and so writes
        // 1, where plain arithmetic such as 1 - 2 would leave -1 behind.
        store().SetInt(s.storedKey, 2);
        EXPECT_FALSE((d.*s.get)());
        (d.*s.toggle)();
        EXPECT_EQ(store().GetInt(s.storedKey, -1), 1);
    }
}

TEST_F(KSDataManagerTest, LevelEndsSendTheirMilestones) {
    struct Case {
        int played, won;
        bool win;
        std::vector<std::string> events;
    };
    // The values are those before the level ends. In the first case a win takes played from 4 to 5
    // and won from 2 to 3, and both are milestones, with the played event first. In the third they
    // become 2 and 1, which are none. A lost level moves only the played count, so the fifth case
    // reports 10 played and nothing for its 4 wins.
    const std::vector<Case> cases = {
        {4, 2, true, {"5_level_played", "3_level_reached"}},
        {0, 0, false, {"1_level_played"}},
        {1, 0, true, {}},
        {5, 6, true, {"7_level_reached"}},
        {9, 4, false, {"10_level_played"}},
        {49, 499, true, {"50_level_played", "500_level_reached"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        // The report outlives a launch, and an event already in it is not sent again. Left in
        // place, it would also add the events of earlier cases to the list compared below.
        RemoveReport();
        Launch({.store = [&](eng::KeyValueStore& s) {
            s.SetInt("LEVEL_PLAYED1", c.played);
            s.SetInt("LEVEL_WON1", c.won);
        }});
        data().IncrementLevelPlayed(c.win);
        EXPECT_EQ(data().GetLevelPlayed(), c.played + 1);
        // Only a win raises this count, whereas the played count goes up either way.
        EXPECT_EQ(data().GetLevelWon(), c.won + (c.win ? 1 : 0));
        Frame();  // events reach the file at the end of the frame
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(KSDataManagerTest, ViewCountersSendTheirMilestones) {
    struct Case {
        void (KSDataManager::*increment)();
        const char* storedKey;
        int before;
        std::vector<std::string> events;
    };
    // The rows sit on and beside the milestones. From 9 the counter reaches 10 and reports, from
    // 10 it reaches 11 and stays quiet; rewarded videos report at 2 and 7 but not at 3.
    const std::vector<Case> cases = {
        {&KSDataManager::IncrementInterstitialsNb,
         "INTERSTITIALS_NB1",
         9,
         {"10_interstitials_watched"}},
        {&KSDataManager::IncrementInterstitialsNb, "INTERSTITIALS_NB1", 10, {}},
        {&KSDataManager::IncrementInterstitialsNb,
         "INTERSTITIALS_NB1",
         14,
         {"15_interstitials_watched"}},
        {&KSDataManager::IncrementInterstitialsNb,
         "INTERSTITIALS_NB1",
         19,
         {"20_interstitials_watched"}},
        {&KSDataManager::IncrementInterstitialsNb, "INTERSTITIALS_NB1", 20, {}},
        {&KSDataManager::IncrementRewardedsNb, "REWARDEDS_NB1", 1, {"2_rewardeds_watched"}},
        {&KSDataManager::IncrementRewardedsNb, "REWARDEDS_NB1", 2, {}},
        {&KSDataManager::IncrementRewardedsNb, "REWARDEDS_NB1", 6, {"7_rewardeds_watched"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.storedKey) + " " + std::to_string(c.before));
        RemoveReport();
        Launch({.store = [&](eng::KeyValueStore& s) { s.SetInt(c.storedKey, c.before); }});
        (data().*c.increment)();
        // The counter must advance in the quiet cases too, when no event is sent.
        EXPECT_EQ(store().GetInt(c.storedKey), c.before + 1);
        Frame();
        EXPECT_EQ(Events(), c.events);
    }
}

TEST_F(KSDataManagerTest, CountersSaturateInsteadOfOverflowing) {
    // Uses std::function instead of member pointers because the two level counters go through one
    // method with different arguments.
    struct Counter {
        const char* storedKey;
        std::function<void(KSDataManager&)> increment;
    };
    const Counter counters[] = {
        {"KS_PLAYER_LAUNCH_COUNT1", [](KSDataManager& d) { d.IncrementPlayerLaunchCount(); }},
        {"KS_PLAYER_GAME_COUNT1", [](KSDataManager& d) { d.IncrementPlayerGameCount(); }},
        {"INTERSTITIALS_NB1", [](KSDataManager& d) { d.IncrementInterstitialsNb(); }},
        {"REWARDEDS_NB1", [](KSDataManager& d) { d.IncrementRewardedsNb(); }},
        {"LEVEL_PLAYED1", [](KSDataManager& d) { d.IncrementLevelPlayed(false); }},
        {"LEVEL_WON1", [](KSDataManager& d) { d.IncrementLevelPlayed(true); }},
    };
    Launch();
    // All rows share one launch, so the played count is still at INT_MAX when the last row reports
    // its wins. Those calls raise both counters, and the full one has to hold there as well.
    for (const Counter& c : counters) {
        SCOPED_TRACE(c.storedKey);
        // One step below the limit: the first increment reaches INT_MAX and the second must leave
        // it there. A plain + 1 would be signed overflow, which is undefined in C++.
        store().SetInt(c.storedKey, INT_MAX - 1);
        c.increment(data());
        c.increment(data());
        EXPECT_EQ(store().GetInt(c.storedKey, 0), INT_MAX);
    }
}

TEST_F(KSDataManagerTest, FirstLaunchTimeIsWrittenOnce) {
    // Taken before the launch so that the stored time can be pinned between two readings of the
    // same clock, whatever the launch takes.
    const int before = KSDataManager::GetTimestamp();
    Launch();
    const int first = store().GetInt("TIMESTAMP1");
    EXPECT_GE(first, before);
    EXPECT_LE(first, KSDataManager::GetTimestamp());
    // Moving the stored time back makes a rewrite visible: a second launch that wrote the time
    // again would store a value at or after first.
    store().SetInt("TIMESTAMP1", first - 100);  // as if installed 100 s ago
    Launch();
    EXPECT_EQ(store().GetInt("TIMESTAMP1"), first - 100);
    // A lower bound, because real seconds may pass between the two launches and add to the 100.
    EXPECT_GE(data().GetDiffTimestamp(), 100);
}

TEST_F(KSDataManagerTest, RevenueRoundTripsAsAnObject) {
    Launch();
    data().SetBasaltRevenue({{"interstitial", 0.25}, {"rewarded", 1.5}});
    // The text is compared exactly, so the form of the stored object matters too. Both amounts,
    // 0.25 and 1.5, have exact binary values, which lets the next check compare the parsed number
    // with ==.
    EXPECT_EQ(store().GetString("BASALT_REVENUE1"), R"({"interstitial":0.25,"rewarded":1.5})");
    EXPECT_EQ(data().GetBasaltRevenue().at("rewarded"), 1.5);
}

}  // namespace
