// AdsManager: interstitial and rewarded videos and the bottom banner, paced
// and served through the world's ads provider (engine/ads). The first
// interstitial request of a run is refused and arms later ones; after that an
// interstitial shows at most once per interval of real time. While a
// full-screen ad is on screen game time stands still and the music pauses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ads/ads_provider.h"
#include "core/execution_order.h"
#include "services/base_manager.h"
#include "ui/image.h"

class KSConfig;

enum class RewardedResetDelayOverride : int { NoOverride = 0, True = 1, False = 2 };

class AdsManager : public BaseManager {
    ENG_TYPE(AdsManager, BaseManager)
  public:
    static constexpr const char* BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
    static constexpr const char* NOT_INIT = "[GameUtils][CONFIG][Ads] not init";
    // Seconds before a failed load is tried again.
    static constexpr float kReloadDelay = 2;

    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    // Overlay while a delayed interstitial waits, its spinner, and the
    // backdrop behind a visible banner.
    eng::Ref<eng::Image> iInterstitial;
    eng::Ref<eng::Image> iLoader;
    eng::Ref<eng::Image> iBanner;

    // When 0 or more, replaces the configured interval.
    float delayInterstitialOverride = -1;
    RewardedResetDelayOverride rewardedResetDelayOverride = RewardedResetDelayOverride::NoOverride;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // True when an interstitial will be shown; `action` runs once it has
    // closed (or failed), or at once when none is shown. A `delai` above 0
    // shows the waiting overlay and the ad after that many seconds of game time.
    bool ShowInterstitial(std::function<void()> action, float delai = -1, bool force = false);
    // True when a video is being shown; `action` receives, once, whether the
    // reward was earned (false at once when no video can be shown).
    bool ShowRewarded(std::function<void(bool)> action);
    bool IsInterstitialOrRewardedVisible() const {
        return _rewardedVisible || _interstitialVisible;
    }

    // The pacing test.
    bool IsInterstitial(bool force) const;
    bool IsRewardBasedVideo() const;
    float GetInterstitialDelay() const;
    void HideBanner(bool hide);
    void DisplayGDPR();
    void LoadInterstitial();
    void LoadRewardedAd();
    void _ShowInterstitial();
    // Saves the time scale (once per displayed ad) and stops game time; restores it.
    void TimeScaleOff();
    void TimeScaleOn();

    bool rewardedVisible() const { return _rewardedVisible; }
    bool interstitialVisible() const { return _interstitialVisible; }
    float delayInterstitial() const { return _delayInterstitial; }
    bool isEnableInterstitial() const { return _isEnableInterstitial; }
    bool isEnableRewarded() const { return _isEnableRewarded; }
    bool isEnableBanner() const { return _isEnableBanner; }
    bool bannerHidden() const { return _bannerHide; }
    bool canDisplayInterstitial() const { return _canDisplayInterstitial; }
    bool hasDataPrivacy() const { return _hasDataPrivacy; }
    // A request waits for its ad to close.
    bool isPending() const { return _pending != Pending::None; }
    bool musicPausedForAd() const { return _musicPaused; }
    eng::AdsProvider* provider() const;

    static void Reflect(eng::Fields<AdsManager>& f) {
        f("iInterstitial", &AdsManager::iInterstitial)("iLoader", &AdsManager::iLoader);
        f("iBanner", &AdsManager::iBanner);
    }

  private:
    enum class Pending { None, Interstitial, Rewarded };
    const KSConfig* config() const;
    eng::AdsProvider* EnsureProvider();
    bool ValidSdkKey(std::string_view key) const;
    void OnAdEvent(const eng::AdEvent& e);
    void OnInitialized(const eng::AdEvent& e);
    void ApplyConsent();
    void SetupBanner();
    void SetupInterstitial();
    void SetupRewarded();
    void OnInterstitialEvent(const eng::AdEvent& e);
    void OnRewardedEvent(const eng::AdEvent& e);
    void OnBannerEvent(const eng::AdEvent& e);
    // The end of a full-screen ad, shown or failed: time and music back,
    // the pending request answered once.
    bool EndFullScreen(Pending which, bool shown);
    void PauseMusic();
    void ResumeMusic();
    void ShowImage(eng::Ref<eng::Image>& image, bool show);
    std::string Unit(eng::AdFormat format) const;

    bool _rewardedVisible = false;
    bool _interstitialVisible = false;
    std::function<void(bool)> aRewarded;
    std::function<void()> aInterstitial;
    Pending _pending = Pending::None;
    bool _finishRewarded = false;
    float _delayInterstitial = 0;
    bool _isEnableRewarded = false;
    bool _isEnableInterstitial = false;
    bool _isEnableBanner = false;
    bool _bannerHide = true;
    bool _hasDataPrivacy = false;
    bool _canDisplayInterstitial = false;
    bool _initialized = false;
    bool _listening = false;
    bool _timeScaleSaved = false;
    bool _musicPaused = false;
    bool _bannerHiddenForPopup = false;
    float _onDisplayTimeScale = 0;
    std::string _countryCode;
    eng::RoutineId _delayedShow = 0;
};
