// The scripted provider: the script finishes, closes or fails the ad on
// screen; while ads are unavailable loads fail and nothing is ready.
#include <gtest/gtest.h>

#include <vector>

#include "ads/scripted_ads_provider.h"

namespace {
using eng::AdEvent;
using eng::AdEventKind;
using eng::AdFormat;

TEST(ScriptedAds, EachEndOfAVideoGivesItsEvents) {
    using Fn = bool (eng::ScriptedAdsProvider::*)();
    // Each row names one way an ad can end as a pointer to a member, so a single loop runs the
    // same steps for Finish, Close and Fail. The expected list is exact: only a finished rewarded
    // ad gives RewardReceived, and it comes before Hidden.
    struct Case {
        const char* name;
        AdFormat format;
        Fn end;
        std::vector<AdEventKind> after;
    };
    const Case cases[] = {
        {"rewarded finished",
         AdFormat::Rewarded,
         &eng::ScriptedAdsProvider::Finish,
         {AdEventKind::RewardReceived, AdEventKind::Hidden}},
        {"rewarded closed",
         AdFormat::Rewarded,
         &eng::ScriptedAdsProvider::Close,
         {AdEventKind::Hidden}},
        {"rewarded failing",
         AdFormat::Rewarded,
         &eng::ScriptedAdsProvider::Fail,
         {AdEventKind::DisplayFailed}},
        {"interstitial finished",
         AdFormat::Interstitial,
         &eng::ScriptedAdsProvider::Finish,
         {AdEventKind::Hidden}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::ScriptedAdsProvider ads;
        std::vector<AdEventKind> kinds;
        ads.onEvent.AddListener([&](const AdEvent& e) { kinds.push_back(e.kind); });
        ads.Load(c.format, "u");
        ads.Show(c.format, "u", "");
        ads.Deliver();
        EXPECT_EQ(ads.showing(), c.format);
        // Drops the events of loading and showing, so that the comparison below sees only what the
        // end of the ad raised.
        kinds.clear();
        EXPECT_TRUE((ads.*c.end)());
        ads.Deliver();
        EXPECT_EQ(kinds, c.after);
        EXPECT_FALSE(ads.showing());
        // showing() is empty by now, so the same call must report false instead of ending the ad a
        // second time.
        EXPECT_FALSE((ads.*c.end)()) << "nothing left on screen";
    }
}

TEST(ScriptedAds, UnavailableAdsFailToLoadAndToShow) {
    eng::ScriptedAdsProvider ads;
    std::vector<AdEventKind> kinds;
    ads.onEvent.AddListener([&](const AdEvent& e) { kinds.push_back(e.kind); });
    ads.SetAvailable(false);
    ads.Load(AdFormat::Rewarded, "u");
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "u"));
    // Nothing was loaded, so this show must fail. Both failures are then handed over by the one
    // Deliver, in the order of the calls.
    ads.Show(AdFormat::Rewarded, "u", "");
    ads.Deliver();
    EXPECT_EQ(kinds,
              (std::vector<AdEventKind>{AdEventKind::LoadFailed, AdEventKind::DisplayFailed}));
    ads.SetAvailable(true);
    ads.Load(AdFormat::Rewarded, "u");
    // Readiness follows from Load itself: no Deliver runs between the two calls.
    EXPECT_TRUE(ads.IsReady(AdFormat::Rewarded, "u"));
}

}  // namespace
