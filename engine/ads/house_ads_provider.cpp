/*
 * Simulates an ad service on the device with timers and seeded draws. Load starts a countdown in
 * the format's slot, Advance runs it down and posts the answer, and Show turns a loaded slot into
 * the one ad in showing_, which stays there until Close. Outcomes go through Post, so listeners
 * hear of them at the next Deliver, not inside the call.
 */
#include "ads/house_ads_provider.h"

namespace eng {

// mt19937 uses the low 32 bits of the seed, so seeds that differ only above them give the same
// draws.
HouseAdsProvider::HouseAdsProvider(std::uint64_t seed, HouseAdsSettings settings)
    : settings_(settings), rng_(static_cast<std::mt19937::result_type>(seed)) {}

bool HouseAdsProvider::Draw(float chance) {
    // A certain outcome consumes no random number, so moving a rate to or from 0 or 1 shifts the
    // draws that follow.
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    return std::uniform_real_distribution<float>(0, 1)(rng_) < chance;
}

void HouseAdsProvider::Initialize() {
    // Nothing leaves the device, so no consent dialog applies.
    Post(AdEvent::Of(AdEventKind::Initialized, AdFormat::Interstitial));
}

void HouseAdsProvider::Load(AdFormat format, const std::string& adUnit) {
    if (format == AdFormat::Banner) return;
    Slot& s = SlotOf(format);
    // A repeated call while a load runs or an ad is ready just renames the slot: no new timer and
    // no extra event. The pending answer or the ready ad then counts for the latest unit.
    s.adUnit = adUnit;
    if (s.loaded || s.loadingLeft >= 0) return;
    s.loadingLeft = settings_.loadSeconds;
}

bool HouseAdsProvider::IsReady(AdFormat format, const std::string& adUnit) const {
    if (format == AdFormat::Banner) return bannerCreated_;
    const Slot& s = SlotOf(format);
    return s.loaded && s.adUnit == adUnit;
}

void HouseAdsProvider::Show(AdFormat format, const std::string& adUnit,
                            const std::string& placement) {
    if (format == AdFormat::Banner) return;
    Slot& s = SlotOf(format);
    AdEvent failed = AdEvent::Of(AdEventKind::DisplayFailed, format, adUnit);
    if (showing_) {
        failed.error = "another ad is on screen";
        Post(failed);
        return;
    }
    if (!s.loaded || s.adUnit != adUnit) {
        failed.error = "no ad loaded";
        Post(failed);
        return;
    }
    // Spent before the failure draw, so a failed display also uses up the ad and needs a new Load.
    s.loaded = false;  // an ad shows once
    if (Draw(settings_.failureRate)) {
        failed.error = "display failed";
        Post(failed);
        return;
    }
    showing_ = Showing{.format = format,
                       .adUnit = adUnit,
                       .placement = placement,
                       .duration = format == AdFormat::Rewarded ? settings_.rewardedSeconds
                                                                : settings_.interstitialSeconds,
                       .creative = shown_++};
    Post(AdEvent::Of(AdEventKind::Displayed, format, adUnit));
}

void HouseAdsProvider::CreateBanner(const std::string& adUnit, const std::string& /*placement*/) {
    if (bannerCreated_) return;
    bannerCreated_ = true;
    bannerUnit_ = adUnit;
    Post(AdEvent::Of(AdEventKind::Loaded, AdFormat::Banner, adUnit));
}

void HouseAdsProvider::SetBannerVisible(const std::string& /*adUnit*/, bool visible) {
    // A request made before CreateBanner is dropped, not remembered.
    bannerVisible_ = bannerCreated_ && visible;
}

void HouseAdsProvider::AdvanceLoad(AdFormat format, float dt) {
    Slot& s = SlotOf(format);
    if (s.loadingLeft < 0) return;
    s.loadingLeft -= dt;
    // With 0.5 s to load and steps of 0.25 s, the second step answers. A remainder of up to 0.0001
    // counts as done, so rounding does not cost another frame.
    if (s.loadingLeft > kTimeEpsilon) return;
    s.loadingLeft = -1;
    s.loaded = Draw(settings_.fillRate);
    Post(AdEvent::Of(s.loaded ? AdEventKind::Loaded : AdEventKind::LoadFailed, format, s.adUnit,
                     s.loaded ? "" : "no fill"));
}

void HouseAdsProvider::Advance(float unscaledDt) {
    AdvanceLoad(AdFormat::Interstitial, unscaledDt);
    AdvanceLoad(AdFormat::Rewarded, unscaledDt);
    if (!showing_) return;
    showing_->elapsed += unscaledDt;
    // The condition stays true in later frames, so rewardGranted keeps the reward to one event.
    // The end of the countdown does not take the ad off the screen.
    if (showing_->format == AdFormat::Rewarded && showing_->countdownDone() &&
        !showing_->rewardGranted) {
        showing_->rewardGranted = true;
        Post(AdEvent::Of(AdEventKind::RewardReceived, AdFormat::Rewarded, showing_->adUnit));
    }
}

bool HouseAdsProvider::Close() {
    if (!showing_) return false;
    // Built before the reset because it reads the format and unit from showing_.
    AdEvent hidden = AdEvent::Of(AdEventKind::Hidden, showing_->format, showing_->adUnit);
    showing_.reset();
    Post(hidden);
    return true;
}

void HouseAdsProvider::Click() {
    if (!showing_) return;
    Post(AdEvent::Of(AdEventKind::Clicked, showing_->format, showing_->adUnit));
}

}  // namespace eng
