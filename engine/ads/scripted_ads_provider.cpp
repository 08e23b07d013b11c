/*
 * Plays an ad service without timers or chance: outcomes depend on available_ and on the calls the
 * script makes. Load answers at once by posting an event, Show puts a ready ad on screen, and
 * Finish, Close or Fail takes it off. Listeners still wait for the next Deliver.
 */
#include "ads/scripted_ads_provider.h"

namespace eng {

void ScriptedAdsProvider::Initialize() {
    Post(AdEvent::Of(AdEventKind::Initialized, AdFormat::Interstitial));
}

void ScriptedAdsProvider::Load(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::Banner) return;
    bool& ready = format == AdFormat::Rewarded ? readyR_ : readyI_;
    ++(format == AdFormat::Rewarded ? loadsR_ : loadsI_);
    // Overwritten by each load, so loading while unavailable also discards an ad that was ready.
    // The counter above includes failed loads.
    ready = available_;
    Post(AdEvent::Of(ready ? AdEventKind::Loaded : AdEventKind::LoadFailed, format, adUnit,
                     ready ? "" : "no fill"));
}

bool ScriptedAdsProvider::IsReady(AdFormat format, const std::string& /*adUnit*/) const {
    if (format == AdFormat::Banner) return bannerCreated_;
    // Readiness is kept per format, whatever the unit. Switching availability off masks a ready ad
    // without clearing its flag, so switching it on again brings the ad back.
    return available_ && (format == AdFormat::Rewarded ? readyR_ : readyI_);
}

void ScriptedAdsProvider::Show(AdFormat format, const std::string& adUnit,
                               const std::string& /*placement*/) {
    if (format == AdFormat::Banner) return;
    if (showing_ || !IsReady(format, adUnit)) {
        Post(AdEvent::Of(AdEventKind::DisplayFailed, format, adUnit,
                         showing_ ? "another ad is on screen" : "no ad loaded"));
        return;
    }
    (format == AdFormat::Rewarded ? readyR_ : readyI_) = false;
    showing_ = format;
    showingUnit_ = adUnit;
    Post(AdEvent::Of(AdEventKind::Displayed, format, adUnit));
}

void ScriptedAdsProvider::CreateBanner(const std::string& adUnit, const std::string&) {
    if (bannerCreated_) return;
    bannerCreated_ = true;
    Post(AdEvent::Of(AdEventKind::Loaded, AdFormat::Banner, adUnit));
}

void ScriptedAdsProvider::SetBannerVisible(const std::string&, bool visible) {
    bannerVisible_ = bannerCreated_ && visible;
}

bool ScriptedAdsProvider::Finish() {
    if (!showing_) return false;
    // The reward is posted before Close posts Hidden, and it has to be, since Close clears
    // showing_.
    if (*showing_ == AdFormat::Rewarded)
        Post(AdEvent::Of(AdEventKind::RewardReceived, *showing_, showingUnit_));
    return Close();
}

bool ScriptedAdsProvider::Close() {
    if (!showing_) return false;
    Post(AdEvent::Of(AdEventKind::Hidden, *showing_, showingUnit_));
    showing_.reset();
    return true;
}

// Displayed has already been posted for this ad; DisplayFailed follows it and takes the place of
// Hidden.
bool ScriptedAdsProvider::Fail() {
    if (!showing_) return false;
    Post(AdEvent::Of(AdEventKind::DisplayFailed, *showing_, showingUnit_, "failed by the script"));
    showing_.reset();
    return true;
}

void ScriptedAdsProvider::SetAvailable(bool available) {
    available_ = available;
}

}  // namespace eng
