// ScriptedAdsProvider: ads driven by the test or the scenario script. Loads
// answer at once while ads are available; a shown ad stays on screen until the
// script finishes it (a rewarded one earns its reward), closes it early or
// makes it fail.
#pragma once

#include <optional>

#include "ads/ads_provider.h"

namespace eng {

class ScriptedAdsProvider : public AdsProvider {
  public:
    std::string_view name() const override { return "scripted"; }
    void Initialize() override;
    void Load(AdFormat format, const std::string& adUnit) override;
    bool IsReady(AdFormat format, const std::string& adUnit) const override;
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement) override;
    void CreateBanner(const std::string& adUnit, const std::string& placement) override;
    void SetBannerVisible(const std::string& adUnit, bool visible) override;
    bool bannerVisible() const override { return bannerVisible_; }

    // Watched to the end: a rewarded ad grants its reward, then closes.
    bool Finish();
    // Closed before the end: no reward.
    bool Close();
    // The ad on screen fails (display failed) and goes away.
    bool Fail();
    // While off, loads fail and nothing is ready.
    void SetAvailable(bool available);
    bool available() const { return available_; }

    // The full-screen ad on screen, if any.
    std::optional<AdFormat> showing() const { return showing_; }
    int loads(AdFormat format) const { return format == AdFormat::Rewarded ? loadsR_ : loadsI_; }

  private:
    bool available_ = true;
    bool readyI_ = false, readyR_ = false;
    int loadsI_ = 0, loadsR_ = 0;
    std::optional<AdFormat> showing_;
    std::string showingUnit_;
    bool bannerCreated_ = false;
    bool bannerVisible_ = false;
};

}  // namespace eng
