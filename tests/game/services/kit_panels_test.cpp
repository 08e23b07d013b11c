// The kit's panels: the settings panel's toggles, tints, pulse, version line
// and its double tap; the offline overlay of the home screen; the house ads'
// panel and banner.
#include "ads/house_ads_provider.h"
#include "platform/connectivity.h"
#include "platform/input.h"
#include "services/house_ads_panel.h"
#include "services_world.h"
#include "ui/canvas.h"

namespace {

using KitPanelsTest = ServicesTest;

// Invokes the handler directly, without input or a check that the button can be seen, which is why
// tests may click with the panel closed. ASSERT_TRUE needs a void function and leaves only this
// helper on failure; the calling test goes on.
void Click(eng::Ref<eng::Button>& b) {
    ASSERT_TRUE(b);
    b->onClick.Invoke();
}
// A missing button counts as not shown. It reads the button's own switch, so the settings panel
// need not be opened first.
bool Shown(const eng::Ref<eng::Button>& b) {
    return b && b->gameObject().activeSelf();
}

TEST_F(KitPanelsTest, TogglesFollowTheirMasterSwitches) {
    struct Case {
        bool effect, music, vibration;
        bool groupShown;
    };
    // The group stays as long as one of the three switches is on, as in the third case with
    // vibration alone. Only with all three off does it disappear.
    for (Case c : {Case{true, true, true, true}, Case{true, false, true, true},
                   Case{false, false, true, true}, Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.effect << c.music << c.vibration);
        Launch({.config = [&](KSConfig& k) {
            k.SoundEffect = c.effect;
            k.SoundMusic = c.music;
            k.Vibration = c.vibration;
        }});
        SettingManager& s = *ks().settingManager;
        EXPECT_EQ(Shown(s.bSoundEffect), c.effect);
        EXPECT_EQ(Shown(s.bSoundMusic), c.music);
        EXPECT_EQ(Shown(s.bVibration), c.vibration);
        EXPECT_FALSE(Shown(s.bLang)) << "one language only";
        ASSERT_TRUE(s.panelBts);
        EXPECT_EQ(s.panelBts->activeSelf(), c.groupShown);
    }
}

TEST_F(KitPanelsTest, TogglesFlipTheirSettingAndTint) {
    Launch();
    SettingManager& s = *ks().settingManager;
    s.Show();
    EXPECT_TRUE(s.IsShown());
    EXPECT_EQ(world().time().timeScale, 0) << "the game stands still under the panel";
    // Pairs each button with the getter of its setting through member pointers, so one loop can
    // run the same on, off, on sequence for all three.
    struct Case {
        eng::Ref<eng::Button> SettingManager::*button;
        bool (KSDataManager::*read)() const;
    };
    for (Case c : {Case{&SettingManager::bSoundEffect, &KSDataManager::GetSoundEffect},
                   Case{&SettingManager::bSoundMusic, &KSDataManager::GetSoundMusic},
                   Case{&SettingManager::bVibration, &KSDataManager::GetVibration}}) {
        eng::Ref<eng::Button>& b = s.*c.button;
        // The sequence relies on the settings starting out on, which is their default in a fresh
        // store.
        ASSERT_TRUE((data().*c.read)());
        EXPECT_EQ(b->graphic()->color, SettingManager::COLOR_ON);
        Click(b);
        EXPECT_FALSE((data().*c.read)());
        EXPECT_EQ(b->graphic()->color, SettingManager::COLOR_OFF);
        Click(b);
        EXPECT_TRUE((data().*c.read)());
        EXPECT_EQ(b->graphic()->color, SettingManager::COLOR_ON);
    }
    Click(s.bClose);
    EXPECT_FALSE(s.IsShown());
    // Closing has to give back the time that Show stopped, or the game would stay frozen behind a
    // closed panel.
    EXPECT_EQ(world().time().timeScale, 1);
}

TEST_F(KitPanelsTest, TurningVibrationOnGivesOneLightPulse) {
    Launch();
    SettingManager& s = *ks().settingManager;
    // haptics() gives read-only access, hence the cast. Clearing drops whatever was played up to
    // here, so that the checks below see only the pulses of the two clicks.
    const_cast<eng::NullHaptics&>(haptics()).Clear();
    Click(s.bVibration);  // off: nothing felt
    EXPECT_TRUE(haptics().played().empty());
    Frame(10);
    Click(s.bVibration);  // on again
    // Compares the whole list, so a second pulse or another preset fails as well.
    EXPECT_EQ(haptics().played(), std::vector<eng::HapticPreset>{eng::HapticPreset::LightImpact});
}

TEST_F(KitPanelsTest, VersionLineAndItsDoubleTap) {
    struct Case {
        float gap;
        bool paused;
        bool opens;
    };
    // The two taps must fall within a limit between 0.2 and 0.5 s of real time. The paused cases
    // prove the clock: in game time, which stands still under the panel, the 0.5 s gap would
    // measure 0 and wrongly open the debugger.
    for (Case c : {Case{0.2f, false, true}, Case{0.5f, false, false}, Case{0.2f, true, true},
                   Case{0.5f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.gap << (c.paused ? " paused" : ""));
        Launch({.services = [](eng::World& w) {
            eng::AdsProvider::Install(w, std::make_shared<eng::HouseAdsProvider>(1));
        }});
        SettingManager& s = *ks().settingManager;
        const std::string line = std::string("v") + KSManager::VERSION + "  sdk1.41.0";
        // Compares only the beginning, because the line can go on with the player's sample in
        // brackets, as the last launch of this test shows.
        EXPECT_EQ(s.tVersion->text.substr(0, line.size()), line);
        if (c.paused) s.Show();
        Click(s.bVersion);
        // Turns the gap into frames, rounded to the nearest: 0.2 / 0.01 gives 20 and 0.5 / 0.01
        // gives 50.
        Frame(int(c.gap / kDt + 0.5f));
        Click(s.bVersion);
        EXPECT_EQ(world().Get<eng::AdsProvider>()->debuggerShown(), c.opens);
    }
    Launch({.store = [](eng::KeyValueStore& st) { st.SetString("KS_PLAYER_SAMPLE1", "B"); }});
    EXPECT_EQ(ks().settingManager->VersionLine(),
              std::string("v") + KSManager::VERSION + "  sdk1.41.0 (B)");
}

TEST_F(KitPanelsTest, TheLanguageButtonCyclesWhenThereAreSeveral) {
    Launch();
    I18nManager& i18n = *ks().i18nManager;
    // The kit has a single language by default, so the list is filled in by hand to give the cycle
    // something to step through.
    i18n.languages = {"EN", "FR", "DE"};
    EXPECT_EQ(i18n.CurrentLanguage(), "EN");
    // The third step wraps from the last entry, "DE", back to the first. Each step is read back
    // from the stored data, not from the manager.
    for (const char* next : {"FR", "DE", "EN"}) {
        i18n.NextLanguage();
        EXPECT_EQ(data().GetLanguage(), next);
    }
}

TEST_F(KitPanelsTest, CanvasMatchFollowsTheScreenShape) {
    // The tall screen expects 0 and the wide one 0.69. Each shape gets its own launch, with the
    // size set on an input installed by the services hook.
    for (auto [w, h, match] : {std::tuple{1080, 1920, 0.f}, std::tuple{1920, 1080, 0.69f}}) {
        SCOPED_TRACE(w);
        Launch({.services = [w, h](eng::World& world) {
            auto in = std::make_shared<eng::Input>();
            in->screenWidth = w;
            in->screenHeight = h;
            world.Add(in);
        }});
        SettingManager& s = *ks().settingManager;
        eng::Canvas* canvas = eng::RootCanvasOf(*s.content);
        ASSERT_TRUE(canvas);
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, match);
    }
}

TEST_F(KitPanelsTest, OfflineOverlayOnlyWhileTheHomeScreenChecks) {
    // Kept so the test can switch the connection while the kit runs. The world holds the object,
    // so the pointer is good only for this launch.
    eng::FixedConnectivity* net = nullptr;
    Launch({.services = [&](eng::World& w) {
        net = &static_cast<eng::FixedConnectivity&>(
            w.Add<eng::Connectivity>(std::make_shared<eng::FixedConnectivity>(true)));
    }});
    NoInternetManager& m = *ks().noInternetManager;
    // The overlay lives on repeated checks: a check with no connection shows it, and it goes away
    // when the checks stop. Whoever wants it on screen must therefore call this every frame.
    m.CheckInternet();
    EXPECT_FALSE(m.IsOverlayShown());
    net->SetReachable(false);
    Frame();
    m.CheckInternet();
    EXPECT_TRUE(m.IsOverlayShown());
    Frame();
    m.CheckInternet();
    EXPECT_TRUE(m.IsOverlayShown()) << "checked every frame: stays";
    net->SetReachable(true);
    Frame();
    m.CheckInternet();
    EXPECT_FALSE(m.IsOverlayShown());
    net->SetReachable(false);
    Frame();
    m.CheckInternet();
    // The connection is still down here, so it is the lack of checks over two frames that hides
    // the overlay.
    Frame(2);  // the home screen is gone: no more checks
    EXPECT_FALSE(m.IsOverlayShown());
}

TEST_F(KitPanelsTest, HousePanelShowsTheAdItsCountdownAndClosesIt) {
    eng::HouseAdsProvider* house = nullptr;
    // No provider is installed by hand, so the launch has to create the one named in the
    // configuration. Two seconds keep the countdown short enough to run through.
    Launch({.config = [](KSConfig& c) { c.HouseAdsRewardedSeconds = 2; }});
    house = dynamic_cast<eng::HouseAdsProvider*>(world().Get<eng::AdsProvider>());
    ASSERT_TRUE(house) << "the configuration's house provider";
    auto* panel = world().FindObjectOfType<HouseAdsPanel>();
    ASSERT_TRUE(panel && panel->panel);
    // One second of frames, so that an ad is ready; a request before that could be refused.
    Frame(100);  // loaded
    std::optional<bool> earned;
    ASSERT_TRUE(ks().adsManager->ShowRewarded([&](bool r) { earned = r; }));
    Frame();
    EXPECT_TRUE(panel->panel->activeSelf());
    EXPECT_EQ(panel->tKind->text, "REWARDED VIDEO");
    EXPECT_EQ(panel->tTitle->text, panel->CreativeFor(0)->title);
    EXPECT_EQ(panel->tCountdown->text, "Reward in 2 s");
    // 200 frames of 0.01 s are the full 2 s, which takes the text from "Reward in 2 s" to "Reward
    // earned!" and fills the bar.
    Frame(200);
    EXPECT_EQ(panel->tCountdown->text, "Reward earned!");
    EXPECT_FLOAT_EQ(panel->iProgress->fillAmount, 1);
    // The receiver hears nothing until the ad is closed. As the countdown has ended, closing it
    // reports true.
    Click(panel->bClose);
    Frame();
    EXPECT_EQ(earned, true);
    EXPECT_FALSE(panel->panel->activeSelf());
}

}  // namespace
