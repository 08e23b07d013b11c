// The ads pacing on a scripted provider: the first refused request arms the
// interstitials, the interval counts real time, game time and music stop
// while an ad is on screen, and every request is answered exactly once.
#include <optional>

#include "ads/scripted_ads_provider.h"
#include "platform/url_opener.h"
#include "services_world.h"

namespace {

using eng::AdEvent;
using eng::AdEventKind;
using eng::AdFormat;

// Runs the ads manager against a provider whose ads end on command. A test calls Start, requests
// an ad, lets a frame put it on screen, ends it with Finish, Close or Fail, and runs another frame
// so that the manager hears of it. ads_ and browser_ point at objects of the latest launch and are
// set again by each Start, so a reference taken from provider() must not be kept across one.
class AdsTest : public ServicesTest {
  protected:
    // kDt is 0.01 s a frame: 100 frames a second.
    void Start(std::function<void(KSConfig&)> config = nullptr) {
        Launch({.config =
                    [&](KSConfig& c) {
                        c.InterstitialInterval = 30;
                        c.rewardedResetDelay = false;
                        // Runs last, so a test can replace the two values set above as well as any
                        // other.
                        if (config) config(c);
                    },
                .services =
                    [this](eng::World& w) {
                        // The cast to the scripted type relies on Install handing back the very
                        // object made here.
                        ads_ = &static_cast<eng::ScriptedAdsProvider&>(eng::AdsProvider::Install(
                            w, std::make_shared<eng::ScriptedAdsProvider>()));
                        auto browser = std::make_shared<eng::RecordingUrlOpener>();
                        browser_ = browser.get();
                        w.Add<eng::UrlOpener>(browser);
                    }});
        Frame();  // the provider's initialised event, then the first loads
    }
    // Adding 0.5 rounds to the nearest frame. Without it a product a hair under 190, from 1.9 s,
    // would be cut to 189 frames.
    void Seconds(float s) { Frame(int(s * 100 + 0.5f)); }
    AdsManager& ads() { return *ks().adsManager; }
    eng::ScriptedAdsProvider& provider() { return *ads_; }
    void Post(AdEventKind kind, AdFormat format) {
        // The event carries the ad unit of its format, read from the running configuration, so it
        // looks like one about the manager's own ad. Any format but Rewarded gets the interstitial
        // unit.
        provider().Post(AdEvent::Of(kind, format,
                                    format == AdFormat::Rewarded
                                        ? ks().ksConfig->RewardedAdUnit
                                        : ks().ksConfig->InterstitialAdUnit));
        Frame();
    }
    // Arms the pacing with the first (refused) request and waits out the interval.
    void ArmAndWait() {
        ads().ShowInterstitial(nullptr, -1, false);
        // Matches the InterstitialInterval of 30 that Start sets; a test that changes the interval
        // can't use this helper as it stands.
        Seconds(30);
    }

    eng::ScriptedAdsProvider* ads_ = nullptr;
    eng::RecordingUrlOpener* browser_ = nullptr;
};

TEST_F(AdsTest, FirstRequestOnlyArmsThenTheIntervalOfRealTimeRules) {
    Start();
    int ran = 0;
    // Nothing has been shown yet, but the first request is refused all the same and starts the
    // interval. Its continuation runs inside the call, so the game goes on without an ad.
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
    EXPECT_EQ(ran, 1) << "refused: the continuation runs at once";
    // Real time counts while the game is paused.
    world().time().timeScale = 0;
    // The total is what counts: 29.5 s is short of 30 and refused, and the 0.6 s below brings it
    // to 30.1 s. If the clock followed timeScale, the paused 29.5 s would count as nothing and the
    // third request would be refused too.
    Seconds(29.5f);
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
    EXPECT_EQ(ran, 2);
    world().time().timeScale = 1;
    Seconds(0.6f);
    EXPECT_TRUE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
    Frame();
    EXPECT_EQ(ran, 2) << "waits for the ad to close";
    EXPECT_TRUE(ads().IsInterstitialOrRewardedVisible());
    provider().Finish();
    Frame();
    EXPECT_EQ(ran, 3);
    // Counts ads shown, not requests: two of the three requests so far were refused.
    EXPECT_EQ(data().GetInterstitialsNb(), 1);
    // The ad just shown has started a new interval, so 10 of 30 s is too early for a normal
    // request. The forced one below skips the interval.
    Seconds(10);
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++ran; }, -1, false)) << "10 s after the last one";
    EXPECT_EQ(ran, 4);
    EXPECT_TRUE(ads().ShowInterstitial(nullptr, -1, true)) << "forced";
}

TEST_F(AdsTest, GameTimeAndMusicStandStillWhileAnAdIsOnScreen) {
    // The scale found before the ad has to come back, whatever it was: 0.5 must not turn into 1,
    // and a game already paused at 0 must stay paused.
    for (float before : {1.f, 0.5f, 0.f}) {
        SCOPED_TRACE(before);
        Start();
        world().time().timeScale = before;
        std::optional<bool> result;
        ASSERT_TRUE(ads().ShowRewarded([&](bool r) { result = r; }));
        // The music stops with the request itself, before the frame in which the ad appears.
        EXPECT_TRUE(ads().musicPausedForAd());
        Frame();
        EXPECT_TRUE(ads().rewardedVisible());
        EXPECT_EQ(world().time().timeScale, 0);
        // A repeated displayed event must not save the stopped clock.
        Post(AdEventKind::Displayed, AdFormat::Rewarded);
        provider().Finish();
        Frame();
        EXPECT_EQ(result, true);
        // Had the second Displayed event saved the clock again, it would have saved 0, and the
        // game would stay frozen in the cases that began at 1 and 0.5.
        EXPECT_EQ(world().time().timeScale, before);
        EXPECT_FALSE(ads().IsInterstitialOrRewardedVisible());
        EXPECT_FALSE(ads().musicPausedForAd());
    }
}

TEST_F(AdsTest, EveryRequestIsAnsweredExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(eng::ScriptedAdsProvider&)> end;
        std::optional<bool> result;
    };
    // The first three endings act on an ad that is on screen. The last one leaves the provider
    // with nothing to show, so it has to be applied before the request.
    const Case cases[] = {
        {"watched to the end", [](auto& p) { p.Finish(); }, true},
        {"closed early", [](auto& p) { p.Close(); }, false},
        {"failing on screen", [](auto& p) { p.Fail(); }, false},
        {"none available", [](auto& p) { p.SetAvailable(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        int calls = 0;
        std::optional<bool> result;
        auto receiver = [&](bool r) {
            ++calls;
            result = r;
        };
        if (std::string(c.name) == "none available") {
            c.end(provider());
            // With no ad to wait for, the receiver is called with false inside the request, and no
            // frame is needed.
            EXPECT_FALSE(ads().ShowRewarded(receiver));
        } else {
            EXPECT_TRUE(ads().ShowRewarded(receiver));
            Frame();
            c.end(provider());
            Frame();
            // The same end reported again finds nothing pending.
            Post(AdEventKind::Hidden, AdFormat::Rewarded);
            Post(AdEventKind::DisplayFailed, AdFormat::Rewarded);
        }
        // Still one call after the extra Hidden and DisplayFailed events: the receiver is let go
        // once it has been answered. A second call could grant or withdraw a reward twice over.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(world().time().timeScale, 1);
        EXPECT_FALSE(ads().musicPausedForAd());
        EXPECT_FALSE(ads().isPending());
    }
}

TEST_F(AdsTest, AFailingInterstitialStillRunsItsContinuation) {
    Start();
    // Needed to get an unforced interstitial accepted; without it the request would only arm the
    // pacing.
    ArmAndWait();
    int ran = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
    Frame();
    EXPECT_EQ(world().time().timeScale, 0);
    provider().Fail();
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(world().time().timeScale, 1);
    EXPECT_FALSE(ads().musicPausedForAd());
    Post(AdEventKind::Hidden, AdFormat::Interstitial);
    EXPECT_EQ(ran, 1);
    // One load comes from the start and one follows the failure. The check is a lower bound, so
    // further loads do not break it.
    EXPECT_GE(provider().loads(AdFormat::Interstitial), 2) << "a new ad is asked for";
}

TEST_F(AdsTest, ASecondRequestWhileOneIsPendingIsAnsweredAtOnce) {
    Start();
    ArmAndWait();
    std::optional<bool> first, second;
    int followUp = 0;
    ASSERT_TRUE(ads().ShowRewarded([&](bool r) { first = r; }));
    EXPECT_FALSE(ads().ShowRewarded([&](bool r) { second = r; }));
    EXPECT_EQ(second, false);
    // Forced and past the interval, so only the pending rewarded video can be the reason for the
    // refusal. The continuation still runs at once.
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++followUp; }, -1, true));
    EXPECT_EQ(followUp, 1);
    Frame();
    provider().Finish();
    Frame();
    // The refused requests did not disturb the first receiver, which gets its own result, and only
    // one video is counted.
    EXPECT_EQ(first, true);
    EXPECT_EQ(data().GetRewardedsNb(), 1);
}

TEST_F(AdsTest, ARewardedVideoRestartsTheIntervalOnlyWhenAskedTo) {
    struct Case {
        bool configReset;
        RewardedResetDelayOverride override_;
        bool restarts;
    };
    using O = RewardedResetDelayOverride;
    // NoOverride follows the configuration; True and False win over it, as the last two cases show
    // with the configuration set the opposite way.
    for (Case c : {Case{false, O::NoOverride, false}, Case{true, O::NoOverride, true},
                   Case{false, O::True, true}, Case{true, O::False, false}}) {
        SCOPED_TRACE(testing::Message() << c.configReset << " " << int(c.override_));
        Start([&](KSConfig& k) { k.rewardedResetDelay = c.configReset; });
        // Set after Start, because Start launches the kit anew and ads() then returns that
        // launch's manager.
        ads().rewardedResetDelayOverride = c.override_;
        ads().ShowInterstitial(nullptr, -1, false);
        Seconds(25);  // 5 s before the interval ends
        ASSERT_TRUE(ads().ShowRewarded(nullptr));
        Frame();
        provider().Finish();
        // About 30.1 s have now passed since the arming request but only about 5 s since the
        // video. The next request is therefore accepted exactly when the video did not restart the
        // interval.
        Seconds(5.1f);
        EXPECT_EQ(ads().ShowInterstitial(nullptr, -1, false), !c.restarts);
    }
}

TEST_F(AdsTest, ADelayedInterstitialWaitsBehindItsOverlay) {
    Start();
    ArmAndWait();
    int ran = 0;
    // The second argument is a delay in seconds; the other tests pass -1 to go without one. The
    // request is accepted at once, and the overlay covers the wait.
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++ran; }, 2, false));
    ASSERT_TRUE(ads().iInterstitial);
    EXPECT_TRUE(ads().iInterstitial->gameObject().activeSelf());
    // 1.9 s is just short of the 2 s delay, and the next 0.2 s carries it past, to 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(provider().showing());
    Seconds(0.2f);
    EXPECT_EQ(provider().showing(), AdFormat::Interstitial);
    provider().Finish();
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ads().iInterstitial->gameObject().activeSelf());
}

TEST_F(AdsTest, WithoutAdUnitsOrProviderNothingIsSetUp) {
    struct Case {
        const char* name;
        std::function<void(KSConfig&)> config;
    };
    const Case cases[] = {
        {"no ad units",
         [](KSConfig& c) { c.InterstitialAdUnit = c.RewardedAdUnit = c.BannerAdUnit = ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.config);
        // The notice is logged once by the launch, before any request. The requests that follow
        // are refused and still answered, so callers need no check of their own.
        EXPECT_EQ(log().count(AdsManager::NOT_INIT), 1u);
        int ran = 0;
        EXPECT_FALSE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
        EXPECT_EQ(ran, 1);
        std::optional<bool> r;
        EXPECT_FALSE(ads().ShowRewarded([&](bool v) { r = v; }));
        EXPECT_EQ(r, false);
    }
    // No provider at all (and none to make): the same answers.
    Launch({.config = [](KSConfig& c) { c.AdsProvider = "none"; }});
    // Again one and not two: the log belongs to the launch, so the notice of the case above is not
    // in it.
    EXPECT_EQ(log().count(AdsManager::NOT_INIT), 1u);
    EXPECT_EQ(ads().provider(), nullptr);
}

TEST_F(AdsTest, AnEmptyUnitTurnsItsFormatOff) {
    Start([](KSConfig& c) { c.RewardedAdUnit = ""; });
    // Only the format whose unit is empty is off. The other one keeps working, unlike the case
    // above where all units are empty.
    EXPECT_TRUE(ads().isEnableInterstitial());
    EXPECT_FALSE(ads().isEnableRewarded());
    std::optional<bool> r;
    EXPECT_FALSE(ads().ShowRewarded([&](bool v) { r = v; }));
    EXPECT_EQ(r, false);
}

TEST_F(AdsTest, TheBannerAndItsBackdrop) {
    Start();
    // False asks for the banner to be shown. As it was not set up at launch, the call ends in the
    // log notice.
    ads().HideBanner(false);
    EXPECT_EQ(log().count(AdsManager::NOT_INIT), 1u) << "not set up without BannerDisplayOnInit";
    Start([](KSConfig& c) { c.BannerDisplayOnInit = true; });
    EXPECT_TRUE(provider().bannerVisible());
    ASSERT_TRUE(ads().iBanner);
    EXPECT_TRUE(ads().iBanner->gameObject().activeSelf());
    // The banner belongs to the provider and the backdrop to the kit, so both have to be switched
    // together.
    ads().HideBanner(true);
    EXPECT_FALSE(provider().bannerVisible());
    EXPECT_FALSE(ads().iBanner->gameObject().activeSelf());
}

TEST_F(AdsTest, ConsentGoesToTheProviderAndThePrivacyPageOpensInTheBrowser) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        // Calls Launch directly because Start has no way to fill the store, and the consent must
        // be stored before the kit reads it.
        Launch({.store = [&](eng::KeyValueStore& s) { s.SetInt("GDPR_ADS1", consent ? 1 : 0); },
                .services =
                    [this](eng::World& w) {
                        ads_ = &static_cast<eng::ScriptedAdsProvider&>(eng::AdsProvider::Install(
                            w, std::make_shared<eng::ScriptedAdsProvider>()));
                        auto browser = std::make_shared<eng::RecordingUrlOpener>();
                        browser_ = browser.get();
                        w.Add<eng::UrlOpener>(browser);
                    }});
        // Gives the provider the frame in which Start, too, lets its initialised event arrive.
        Frame();
        EXPECT_EQ(provider().hasUserConsent(), consent);
        EXPECT_FALSE(provider().isAgeRestrictedUser());
        ads().DisplayGDPR();
        // Each pass installs a new recorder, so one opened page is expected in both.
        ASSERT_EQ(browser_->opened().size(), 1u);
        EXPECT_EQ(browser_->opened()[0], ks().ksConfig->DataPrivacyUrl);
    }
}

}  // namespace
