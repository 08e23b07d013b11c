/*
 * Runs interstitial, rewarded and banner ads through the world's ads provider. Start chooses the
 * provider, subscribes and initializes it; its Initialized event then applies consent and starts
 * the first loads, and later events are routed by format. A full-screen request parks the caller's
 * callback and marks itself in _pending, so one request runs at a time. The Hidden or
 * DisplayFailed event ends it in EndFullScreen, which restores time and music and then runs the
 * callback.
 */
#include "services/ads_manager.h"

#include <algorithm>
#include <cctype>

#include "ads/house_ads_provider.h"
#include "platform/url_opener.h"
#include "services/ks_manager.h"

using eng::AdEvent;
using eng::AdEventKind;
using eng::AdFormat;

const KSConfig* AdsManager::config() const {
    KSManager* ks = KSMANAGER().get();
    return ks ? ks->ksConfig.get() : nullptr;
}

eng::AdsProvider* AdsManager::provider() const {
    // Looked up on each call rather than kept, so callers test the result for null.
    return world().Get<eng::AdsProvider>();
}

// An empty unit means the format is not configured; the Setup methods then leave it disabled and
// it is not loaded or shown.
std::string AdsManager::Unit(AdFormat format) const {
    const KSConfig* c = config();
    if (!c) return "";
    switch (format) {
        case AdFormat::Interstitial:
            return c->InterstitialAdUnit;
        case AdFormat::Rewarded:
            return c->RewardedAdUnit;
        case AdFormat::Banner:
            return c->BannerAdUnit;
    }
    return "";
}

void AdsManager::ShowImage(eng::Ref<eng::Image>& image, bool show) {
    if (eng::Image* i = image.get()) i->gameObject().SetActive(show);
}

void AdsManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->adsManager = eng::RefOf(this);
    ShowImage(iBanner, false);
    ShowImage(iInterstitial, false);
}

eng::AdsProvider* AdsManager::EnsureProvider() {
    // A provider already present in the world wins over the configured one.
    if (eng::AdsProvider* p = provider()) return p;
    const KSConfig* c = config();
    if (!c || c->AdsProvider != "house") return nullptr;
    eng::HouseAdsSettings s;
    s.fillRate = c->HouseAdsFillRate;
    s.failureRate = c->HouseAdsFailureRate;
    s.interstitialSeconds = c->HouseAdsInterstitialSeconds;
    s.rewardedSeconds = c->HouseAdsRewardedSeconds;
    // Its own draws, so ads never shift the game's random sequence.
    return &eng::AdsProvider::Install(
        world(), std::make_shared<eng::HouseAdsProvider>(world().options().seed * 7919 + 17, s));
}

bool AdsManager::ValidSdkKey(std::string_view key) const {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char ch) {
               // The cast matters: isalnum is undefined for negative char values.
               return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
           });
}

void AdsManager::Start() {
    const KSConfig* c = config();
    const bool anyUnit = c && (!c->InterstitialAdUnit.empty() || !c->RewardedAdUnit.empty() ||
                               !c->BannerAdUnit.empty());
    eng::AdsProvider* p = anyUnit ? EnsureProvider() : nullptr;
    // A provider here also proves that c is not null, since anyUnit requires it; the lines below
    // rely on that.
    if (!p) {
        DebugLogWarning(NOT_INIT);
        return;
    }
    if (p->RequiresSdkKey()) {
        // The key is a setting; only whether it is well formed is ever logged.
        if (!ValidSdkKey(c->AdsSdkKey)) {
            DebugLogWarning(std::string(NOT_INIT) +
                            ": the SDK key setting is missing or malformed");
            return;
        }
        // The key, the listener, the user id and the log setting are all in place before
        // Initialize.
        p->SetSdkKey(c->AdsSdkKey);
    }
    // Subscribed before Initialize, so the Initialized event is caught even if it is raised during
    // that call. Passing `this` as the owner is what lets OnDestroy remove the listener.
    p->onEvent.AddListener([this](const AdEvent& e) { OnAdEvent(e); }, this);
    _listening = true;
    KSManager* ks = KSMANAGER().get();
    KSDataManager* data = ks ? ks->dataManager.get() : nullptr;
    p->SetUserId(data ? data->GetAdvertisingId() : "");
    p->SetVerboseLogging((c->activeLogs & GUAdsVerbose) != 0);
    p->Initialize();
}

void AdsManager::OnDestroy() {
    // _listening stays false when Start gave up early, and then there is nothing to unsubscribe.
    if (_listening)
        if (eng::AdsProvider* p = provider()) p->onEvent.RemoveListener(this);
    _listening = false;
    // Never leave the game frozen behind an ad that can no longer close.
    TimeScaleOn();
    BaseManager::OnDestroy();
}

void AdsManager::Update() {
    if (eng::Image* loader = iLoader.get())
        loader->transform().Rotate(glm::vec3(0, 0, -270.f * world().time().deltaTime));
    // Unscaled time, so the wait between interstitials keeps running while the time scale is 0;
    // the loader image above turns with scaled time and stops.
    if (_delayInterstitial > 0) _delayInterstitial -= world().time().unscaledDeltaTime;
}

void AdsManager::OnAdEvent(const AdEvent& e) {
    if (e.kind == AdEventKind::Initialized) {
        OnInitialized(e);
        return;
    }
    // Nothing but Initialized is handled until initialization is done.
    if (!_initialized) return;
    switch (e.format) {
        case AdFormat::Interstitial:
            OnInterstitialEvent(e);
            break;
        case AdFormat::Rewarded:
            OnRewardedEvent(e);
            break;
        case AdFormat::Banner:
            OnBannerEvent(e);
            break;
    }
}

void AdsManager::OnInitialized(const AdEvent& e) {
    // A repeated Initialized event must not set up the formats again or restart the interstitial
    // delay.
    if (_initialized) return;
    _initialized = true;
    _countryCode = e.countryCode;
    // DisplayGDPR reads this to choose between the consent popup and the privacy page.
    if (e.consentDialogState == 1) _hasDataPrivacy = true;
    // Comes before the setups, so the provider has the consent values when the first loads are
    // requested.
    ApplyConsent();
    const KSConfig* c = config();
    if (c && c->BannerDisplayOnInit) SetupBanner();
    SetupInterstitial();
    SetupRewarded();
    DebugLog("[Ads] initialized on the " + std::string(provider()->name()) + " provider");
}

// Runs at initialization and again when the consent popup closes, to hand the provider the current
// choice.
void AdsManager::ApplyConsent() {
    eng::AdsProvider* p = provider();
    if (!p) return;
    KSManager* ks = KSMANAGER().get();
    KSDataManager* data = ks ? ks->dataManager.get() : nullptr;
    p->SetHasUserConsent(data ? data->GetGdprAds() : true);
    p->SetIsAgeRestrictedUser(false);
}

void AdsManager::SetupInterstitial() {
    if (Unit(AdFormat::Interstitial).empty()) return;
    _isEnableInterstitial = true;
    // The first interstitial waits as well: with an interval of 30, an unforced request is refused
    // for the first 30 seconds after setup.
    _delayInterstitial = GetInterstitialDelay();
    LoadInterstitial();
}

void AdsManager::SetupRewarded() {
    if (Unit(AdFormat::Rewarded).empty()) return;
    _isEnableRewarded = true;
    LoadRewardedAd();
}

void AdsManager::SetupBanner() {
    // The flag makes a second call harmless: the banner is created once.
    if (Unit(AdFormat::Banner).empty() || _isEnableBanner) return;
    _isEnableBanner = true;
    provider()->CreateBanner(Unit(AdFormat::Banner), BANNER_PLACEMENT);
    const KSConfig* c = config();
    if (c && c->BannerDisplayOnInit) HideBanner(false);
}

void AdsManager::LoadInterstitial() {
    if (eng::AdsProvider* p = provider(); p && _isEnableInterstitial)
        p->Load(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

void AdsManager::LoadRewardedAd() {
    if (eng::AdsProvider* p = provider(); p && _isEnableRewarded)
        p->Load(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
}

float AdsManager::GetInterstitialDelay() const {
    // A negative override means "use the configured interval"; 0 is a real override and means no
    // wait.
    if (delayInterstitialOverride >= 0) return delayInterstitialOverride;
    const KSConfig* c = config();
    return c ? c->InterstitialInterval : 0;
}

// `force` skips only the delay; the format must still be enabled and permitted, with an ad ready.
bool AdsManager::IsInterstitial(bool force) const {
    eng::AdsProvider* p = provider();
    // The kit has no rating popup that could be on screen.
    return _canDisplayInterstitial && _isEnableInterstitial && (_delayInterstitial <= 0 || force) &&
           p && p->IsReady(AdFormat::Interstitial, Unit(AdFormat::Interstitial));
}

bool AdsManager::IsRewardBasedVideo() const {
    eng::AdsProvider* p = provider();
    return _isEnableRewarded && p && p->IsReady(AdFormat::Rewarded, Unit(AdFormat::Rewarded));
}

bool AdsManager::ShowInterstitial(std::function<void()> action, float delai, bool force) {
    // A request while another waits for its ad is answered like an unavailable ad.
    if (isPending() || !IsInterstitial(force)) {
        // A refused request lifts this block, so setting _canDisplayInterstitial to false holds
        // back a single request.
        _canDisplayInterstitial = true;
        // The caller's flow continues at once without an ad, and the false result says that none
        // was started.
        if (action) action();
        return false;
    }
    // A negative delai shows the ad at once without the image, 0 shows it at once with the image,
    // and 2 puts the image up and shows the ad after that delay.
    ShowImage(iInterstitial, delai >= 0);
    PauseMusic();
    // The callback and _pending are set before the ad is shown, so an event raised from inside
    // Show already finds them.
    aInterstitial = std::move(action);
    _pending = Pending::Interstitial;
    if (delai <= 0)
        _ShowInterstitial();
    else
        _delayedShow = InvokeCallback(delai, [this] { _ShowInterstitial(); });
    return true;
}

void AdsManager::_ShowInterstitial() {
    // The timer has fired, so EndFullScreen must not try to stop it; 0 means no delayed show is
    // waiting.
    _delayedShow = 0;
    if (eng::AdsProvider* p = provider())
        p->Show(AdFormat::Interstitial, Unit(AdFormat::Interstitial), "");
}

bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
    if (isPending() || !IsRewardBasedVideo()) {
        // No ad means no reward: the callback is answered with false right away.
        if (action) action(false);
        return false;
    }
    aRewarded = std::move(action);
    _pending = Pending::Rewarded;
    PauseMusic();
    // Cleared before Show, so a reward left from an earlier ad cannot count for this one.
    _finishRewarded = false;
    provider()->Show(AdFormat::Rewarded, Unit(AdFormat::Rewarded), "");
    return true;
}

void AdsManager::OnInterstitialEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::Displayed:
            _interstitialVisible = true;
            // The game freezes when the ad is really on screen; the music was already paused at
            // the request.
            TimeScaleOff();
            DebugLog("[Ads] interstitial displayed");
            if (KSManager* ks = KSMANAGER().get(); ks && ks->dataManager)
                ks->dataManager->IncrementInterstitialsNb();
            break;
        case AdEventKind::Hidden:
            // The next ad is requested even when EndFullScreen goes on to reject the event as
            // stray.
            LoadInterstitial();
            // The interval restarts only after an ad that was awaited or on screen has closed; a
            // failed display leaves the countdown alone.
            if (EndFullScreen(Pending::Interstitial, true))
                _delayInterstitial = GetInterstitialDelay();
            break;
        case AdEventKind::LoadFailed:
            // Each failed load schedules another try, so loading is repeated until one succeeds.
            InvokeCallback(
                kReloadDelay, [this] { LoadInterstitial(); }, true);
            break;
        case AdEventKind::DisplayFailed:
            DebugLogWarning("[Ads] interstitial display failed: " + e.error);
            LoadInterstitial();
            EndFullScreen(Pending::Interstitial, false);
            break;
        case AdEventKind::Clicked:
            DebugLog("[Ads] interstitial clicked");
            break;
        default:
            break;
    }
}

void AdsManager::OnRewardedEvent(const AdEvent& e) {
    switch (e.kind) {
        case AdEventKind::RewardReceived:
            // Only noted here; the callback hears of it when the ad is hidden. A reward that
            // arrives with no rewarded request pending is ignored.
            if (_pending == Pending::Rewarded) _finishRewarded = true;
            break;
        case AdEventKind::Displayed:
            _rewardedVisible = true;
            TimeScaleOff();
            DebugLog("[Ads] rewarded displayed");
            if (KSManager* ks = KSMANAGER().get(); ks && ks->dataManager)
                ks->dataManager->IncrementRewardedsNb();
            break;
        case AdEventKind::Hidden: {
            LoadRewardedAd();
            const bool ended = EndFullScreen(Pending::Rewarded, true);
            const KSConfig* c = config();
            // The override decides when it is set; with NoOverride the configuration does, and
            // without a configuration the interstitial delay is not reset.
            const bool reset =
                rewardedResetDelayOverride == RewardedResetDelayOverride::True ||
                (rewardedResetDelayOverride == RewardedResetDelayOverride::NoOverride && c &&
                 c->rewardedResetDelay);
            if (ended && reset) _delayInterstitial = GetInterstitialDelay();
            break;
        }
        case AdEventKind::LoadFailed:
            InvokeCallback(
                kReloadDelay, [this] { LoadRewardedAd(); }, true);
            break;
        case AdEventKind::DisplayFailed:
            DebugLogWarning("[Ads] rewarded display failed: " + e.error);
            LoadRewardedAd();
            // Passing false for `shown` makes the callback report no reward, even if one was
            // noted.
            EndFullScreen(Pending::Rewarded, false);
            break;
        case AdEventKind::Clicked:
            DebugLog("[Ads] rewarded clicked");
            break;
        default:
            break;
    }
}

// The shared ending of both full-screen formats. Returns false when the event belongs to no
// awaited or visible ad, and then changes nothing.
bool AdsManager::EndFullScreen(Pending which, bool shown) {
    bool& visible = which == Pending::Interstitial ? _interstitialVisible : _rewardedVisible;
    // A stray or repeated event of an ad that is neither awaited nor on screen.
    if (_pending != which && !visible) return false;
    visible = false;
    TimeScaleOn();
    ResumeMusic();
    ShowImage(iInterstitial, false);
    // A delayed show that has not fired yet is cancelled, or its ad would appear after the request
    // had ended.
    if (_delayedShow) {
        StopCallback(_delayedShow);
        _delayedShow = 0;
    }
    // An ad can be on screen without being the pending request: time and music are restored, but
    // no callback runs and the other format's request stays pending.
    const Pending pending = _pending == which ? which : Pending::None;
    if (pending != Pending::None) _pending = Pending::None;
    // Taken before the call: a repeated event, or a request made by the
    // callback itself, never runs it twice.
    if (pending == Pending::Interstitial) {
        auto action = std::move(aInterstitial);
        // A moved-from std::function has an unspecified content, so it is emptied explicitly.
        aInterstitial = nullptr;
        if (action) action();
    } else if (pending == Pending::Rewarded) {
        auto action = std::move(aRewarded);
        aRewarded = nullptr;
        // Watched to the reward and then closed gives true; closed early or failed to display
        // gives false.
        const bool earned = shown && _finishRewarded;
        _finishRewarded = false;
        if (action) action(earned);
    }
    return true;
}

void AdsManager::TimeScaleOff() {
    // A second Displayed event would otherwise save the frozen scale: 1 is saved first, then 0,
    // and TimeScaleOn would restore 0.
    if (_timeScaleSaved) return;
    _timeScaleSaved = true;
    _onDisplayTimeScale = world().time().timeScale;
    world().time().timeScale = 0;
}

void AdsManager::TimeScaleOn() {
    // Without a saved scale there is nothing to restore, so OnDestroy can call this at any time.
    if (!_timeScaleSaved) return;
    _timeScaleSaved = false;
    world().time().timeScale = _onDisplayTimeScale;
}

void AdsManager::PauseMusic() {
    if (_musicPaused) return;
    _musicPaused = true;
    if (KSManager* ks = KSMANAGER().get(); ks && ks->soundManager) ks->soundManager->PauseMusic();
}

void AdsManager::ResumeMusic() {
    // Undoes only a pause made by PauseMusic here, so music is not resumed by an ending that never
    // paused it.
    if (!_musicPaused) return;
    _musicPaused = false;
    if (KSManager* ks = KSMANAGER().get(); ks && ks->soundManager) ks->soundManager->UnPauseMusic();
}

void AdsManager::OnBannerEvent(const AdEvent& e) {
    if (e.kind == AdEventKind::Loaded) DebugLog("[Ads] banner loaded");
    if (e.kind == AdEventKind::Clicked) DebugLog("[Ads] banner clicked");
}

void AdsManager::HideBanner(bool hide) {
    eng::AdsProvider* p = provider();
    if (!_isEnableBanner || !p) {
        DebugLogWarning(NOT_INIT);
        return;
    }
    // Remembered so that DisplayGDPR can tell a visible banner from one already hidden.
    _bannerHide = hide;
    p->SetBannerVisible(Unit(AdFormat::Banner), !hide);
    ShowImage(iBanner, !hide);
}

void AdsManager::DisplayGDPR() {
    KSManager* ks = KSMANAGER().get();
    // Without the privacy flag there is no popup: the configured page is opened, if the world has
    // an opener.
    if (!_hasDataPrivacy) {
        const KSConfig* c = config();
        if (auto* browser = world().Get<eng::UrlOpener>(); browser && c)
            browser->Open(c->DataPrivacyUrl, world().log());
        return;
    }
    // Only a banner that is showing is hidden and marked, so closing the popup does not reveal one
    // that was hidden before.
    if (_isEnableBanner && !_bannerHide) {
        HideBanner(true);
        _bannerHiddenForPopup = true;
    }
    // Runs when the popup closes, or immediately when there is no GDPR manager, so consent is
    // applied and the banner comes back either way.
    auto onClose = [this] {
        ApplyConsent();
        if (_bannerHiddenForPopup) {
            _bannerHiddenForPopup = false;
            HideBanner(true);
            HideBanner(false);
        }
    };
    if (GdprManager* gdpr = ks ? ks->gdprManager.get() : nullptr)
        gdpr->ShowPopup(std::move(onClose));
    else
        onClose();
}
