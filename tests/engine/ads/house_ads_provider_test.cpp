// The house provider: loads answer after their delay by the fill rate, a
// shown ad counts down in real time, the reward comes only once the
// countdown has run out, and events reach listeners in the frame's delivery.
#include <gtest/gtest.h>

#include <vector>

#include "ads/house_ads_provider.h"

namespace {
using eng::AdEvent;
using eng::AdEventKind;
using eng::AdFormat;
using eng::HouseAdsProvider;

// A provider with a fixed seed and short times, plus a record of the events heard, so that a test
// can compare whole sequences.
struct HouseAds : ::testing::Test {
    HouseAdsProvider ads{1, {.loadSeconds = 0.5f, .interstitialSeconds = 2, .rewardedSeconds = 3}};
    std::vector<AdEvent> heard;
    HouseAds() {
        ads.onEvent.AddListener([this](const AdEvent& e) { heard.push_back(e); });
    }
    // Seconds of real time in steps of 0.1, delivering after each.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step: 2.9 seconds become int(29.5), so 29 steps,
        // even if the product falls just short of 29.
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) {
            ads.Advance(0.1f);
            ads.Deliver();
        }
    }
    std::vector<AdEventKind> Kinds() const {
        std::vector<AdEventKind> k;
        for (auto& e : heard) k.push_back(e.kind);
        return k;
    }
    // Leaves the ad on screen with Displayed as the only event in heard, since the load's events
    // are cleared before the show.
    void LoadAndShow(AdFormat f) {
        ads.Load(f, "unit");
        Run(0.5f);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(ads.IsReady(f, "unit"));
        heard.clear();
        ads.Show(f, "unit", "");
        ads.Deliver();
    }
};

TEST_F(HouseAds, EventsWaitForTheDeliveryAndKeepTheirOrder) {
    ads.Initialize();
    ads.Load(AdFormat::Interstitial, "unit");
    EXPECT_TRUE(heard.empty());
    ads.Deliver();
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::Initialized});
    // 0.4 of the 0.5 seconds: one step short of the answer, which the next 0.1 brings.
    Run(0.4f);
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "unit"));
    Run(0.1f);
    EXPECT_EQ(Kinds(), (std::vector<AdEventKind>{AdEventKind::Initialized, AdEventKind::Loaded}));
    EXPECT_TRUE(ads.IsReady(AdFormat::Interstitial, "unit"));
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "another unit"));
}

TEST_F(HouseAds, RewardOnlyOnceTheCountdownHasRunOut) {
    struct Case {
        float watched;
        bool rewarded;
    };
    // The countdown lasts 3 seconds: 2.9 stops one step early, 3 hits the end and 5 runs past it.
    // The provider is shared by the cases, so each loads its own ad.
    for (Case c : {Case{1, false}, Case{2.9f, false}, Case{3, true}, Case{5, true}}) {
        SCOPED_TRACE(c.watched);
        LoadAndShow(AdFormat::Rewarded);
        ASSERT_TRUE(ads.current());
        Run(c.watched);
        EXPECT_TRUE(ads.Close());
        ads.Deliver();
        std::vector<AdEventKind> expected{AdEventKind::Displayed};
        if (c.rewarded) expected.push_back(AdEventKind::RewardReceived);
        expected.push_back(AdEventKind::Hidden);
        EXPECT_EQ(Kinds(), expected);
        EXPECT_FALSE(ads.current());
    }
}

TEST_F(HouseAds, CountdownFollowsRealTimeAndAnAdShowsOnce) {
    LoadAndShow(AdFormat::Interstitial);
    ASSERT_TRUE(ads.current());
    EXPECT_FLOAT_EQ(ads.current()->secondsLeft(), 2);
    Run(1.5f);
    // Fifteen steps of 0.1 add up float error, so the comparison needs a tolerance.
    EXPECT_NEAR(ads.current()->secondsLeft(), 0.5f, 1e-4f);
    // That makes 2.5 seconds in all, past the 2 of the countdown: the ad stays current until Close
    // is called.
    Run(1);
    EXPECT_TRUE(ads.current()->countdownDone());
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::Displayed});  // no reward
    ads.Close();
    ads.Deliver();
    // Showing used the ad up, so a second Show without a new Load fails and leaves nothing to
    // close.
    EXPECT_FALSE(ads.IsReady(AdFormat::Interstitial, "unit"));
    heard.clear();
    ads.Show(AdFormat::Interstitial, "unit", "");
    ads.Deliver();
    EXPECT_EQ(Kinds(), std::vector<AdEventKind>{AdEventKind::DisplayFailed});
    EXPECT_FALSE(ads.Close());
}

TEST_F(HouseAds, ASecondShowWhileOneIsOnScreenFails) {
    LoadAndShow(AdFormat::Interstitial);
    ads.Load(AdFormat::Rewarded, "unit");
    // Gives the rewarded ad its full load time, so the failure comes from the busy screen and not
    // from a missing ad.
    Run(0.5f);
    heard.clear();
    ads.Show(AdFormat::Rewarded, "unit", "");
    ads.Deliver();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, AdEventKind::DisplayFailed);
    EXPECT_EQ(ads.current()->format, AdFormat::Interstitial);
}

TEST(HouseAdsRates, FillAndFailureRatesAreSeededDraws) {
    struct Case {
        float fill, failure;
        int loadedMin, loadedMax, displayedMin, displayedMax;
    };
    // Counts are out of 100 tries, and where chance plays a part the bounds are wide: a fill of
    // 0.5 gives about 50 loads, allowed 30 to 70, and a failure rate of 0.25 about 75 displays,
    // allowed 60 to 90.
    const Case cases[] = {
        {1, 0, 100, 100, 100, 100}, {0, 0, 0, 0, 0, 0},           {0.5f, 0, 30, 70, 30, 70},
        {1, 1, 100, 100, 0, 0},     {1, 0.25f, 100, 100, 60, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill << " " << c.failure);
        int loaded = 0, displayed = 0;
        std::vector<AdEventKind> firstRun;
        // Two providers with the same seed: the first run is counted, the second only compared
        // with it event by event.
        for (int seedRun = 0; seedRun < 2; ++seedRun) {
            HouseAdsProvider ads(42,
                                 {.fillRate = c.fill, .failureRate = c.failure, .loadSeconds = 0});
            std::vector<AdEventKind> kinds;
            ads.onEvent.AddListener([&](const AdEvent& e) { kinds.push_back(e.kind); });
            for (int i = 0; i < 100; ++i) {
                ads.Load(AdFormat::Interstitial, "u");
                ads.Advance(0.01f);
                ads.Deliver();
                if (!ads.IsReady(AdFormat::Interstitial, "u")) continue;
                if (seedRun == 0) ++loaded;
                ads.Show(AdFormat::Interstitial, "u", "");
                ads.Deliver();
                // A failed display leaves no current ad, so there is nothing to close.
                if (ads.current()) {
                    if (seedRun == 0) ++displayed;
                    ads.Close();
                    ads.Deliver();
                }
            }
            if (seedRun == 0)
                firstRun = kinds;
            else
                EXPECT_EQ(kinds, firstRun) << "the same seed draws the same";
        }
        EXPECT_GE(loaded, c.loadedMin);
        EXPECT_LE(loaded, c.loadedMax);
        EXPECT_GE(displayed, c.displayedMin);
        EXPECT_LE(displayed, c.displayedMax);
    }
}

TEST(HouseAdsBanner, ShowsOnlyOnceCreated) {
    HouseAdsProvider ads(1);
    // Asking before creation shows nothing; the request is made again after CreateBanner.
    ads.SetBannerVisible("b", true);
    EXPECT_FALSE(ads.bannerVisible());
    ads.CreateBanner("b", "MY_BANNER_PLACEMENT");
    ads.SetBannerVisible("b", true);
    EXPECT_TRUE(ads.bannerVisible());
    ads.SetBannerVisible("b", false);
    EXPECT_FALSE(ads.bannerVisible());
}

}  // namespace
