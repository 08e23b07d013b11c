// HouseAdsProvider: ads that need no network. An interstitial or rewarded
// "video" is a full-screen panel that the game's interface draws from
// current(): it counts down in real time and the player closes it; a rewarded
// one grants its reward only once the countdown has run out. The banner is a
// strip along the bottom. Fill and failure rates (seeded draws) let tests and
// players see the empty and failing cases.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "ads/ads_provider.h"

namespace eng {

// Clock sums of many small steps land a hair short of their mark.
inline constexpr float kTimeEpsilon = 1e-4f;

struct HouseAdsSettings {
    float fillRate = 1;     // chance that a load finds an ad
    float failureRate = 0;  // chance that a ready ad fails to display
    float loadSeconds = 0.5f;
    float interstitialSeconds = 5;
    float rewardedSeconds = 10;
};

class HouseAdsProvider : public AdsProvider {
  public:
    // One full-screen ad on screen.
    struct Showing {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnit;
        std::string placement;
        float elapsed = 0;
        float duration = 0;
        bool rewardGranted = false;
        // Counts the ads shown so far: the game picks what the panel promotes.
        int creative = 0;
        float secondsLeft() const { return countdownDone() ? 0 : duration - elapsed; }
        bool countdownDone() const { return elapsed >= duration - kTimeEpsilon; }
    };

    explicit HouseAdsProvider(std::uint64_t seed, HouseAdsSettings settings = {});

    std::string_view name() const override { return "house"; }
    void Initialize() override;
    void Load(AdFormat format, const std::string& adUnit) override;
    bool IsReady(AdFormat format, const std::string& adUnit) const override;
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, const std::string& placement) override;
    void SetBannerVisible(const std::string& adUnit, bool visible) override;
    bool bannerVisible() const override { return bannerVisible_; }
    void Advance(float unscaledDt) override;

    // The player's close button; false when nothing is on screen.
    bool Close();
    // A press on the panel's promotion.
    void Click();
    const std::optional<Showing>& current() const { return showing_; }

    HouseAdsSettings& settings() { return settings_; }

  private:
    struct Slot {
        std::string adUnit;
        bool loaded = false;
        float loadingLeft = -1;  // seconds until the load answers; below 0: none running
    };
    Slot& SlotOf(AdFormat format) { return format == AdFormat::Rewarded ? rewarded_ : inter_; }
    const Slot& SlotOf(AdFormat format) const {
        return format == AdFormat::Rewarded ? rewarded_ : inter_;
    }
    bool Draw(float chance);
    void AdvanceLoad(AdFormat format, float dt);

    HouseAdsSettings settings_;
    std::mt19937 rng_;
    Slot inter_, rewarded_;
    std::optional<Showing> showing_;
    int shown_ = 0;
    std::string bannerUnit_;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
};

}  // namespace eng
