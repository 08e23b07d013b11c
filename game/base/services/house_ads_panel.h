// HouseAdsPanel: draws the house provider's ads. A full-screen ad is a panel
// promoting one of the game's own suits, skills or modules, with a countdown,
// a progress bar and a close button; a rewarded one says when its reward is
// earned. The banner is a strip along the bottom. Nothing shows under other
// providers.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/house_ads_provider.h"
#include "core/execution_order.h"
#include "scene/ref_fields.h"
#include "services/base_manager.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/text.h"

// One promotion: a headline, a line of text and an interface icon.
struct HouseCreative {
    std::string title;
    std::string text;
    std::string icon;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(HouseCreative, title, text, icon)

class HouseAdsPanel : public BaseManager {
    ENG_TYPE(HouseAdsPanel, BaseManager)
  public:
    int executionOrder() const override { return ExecutionOrder::kKitLateManager; }

    std::vector<HouseCreative> creatives;
    eng::Ref<eng::Object> panel;
    eng::Ref<eng::Text> tKind;
    eng::Ref<eng::Text> tTitle;
    eng::Ref<eng::Text> tText;
    eng::Ref<eng::Image> iIcon;
    eng::Ref<eng::Text> tCountdown;
    eng::Ref<eng::Image> iProgress;
    eng::Ref<eng::Button> bClose;
    eng::Ref<eng::Object> banner;
    eng::Ref<eng::Text> tBanner;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The house provider of this world, or nothing under another provider.
    eng::HouseAdsProvider* house() const;
    // What the panel promotes for the `creative`-th ad.
    const HouseCreative* CreativeFor(int creative) const;
    // The countdown line as shown.
    static std::string CountdownLine(const eng::HouseAdsProvider::Showing& s);

    static void Reflect(eng::Fields<HouseAdsPanel>& f) {
        f("creatives", &HouseAdsPanel::creatives)("panel", &HouseAdsPanel::panel);
        f("tKind", &HouseAdsPanel::tKind)("tTitle", &HouseAdsPanel::tTitle);
        f("tText", &HouseAdsPanel::tText)("iIcon", &HouseAdsPanel::iIcon);
        f("tCountdown", &HouseAdsPanel::tCountdown)("iProgress", &HouseAdsPanel::iProgress);
        f("bClose", &HouseAdsPanel::bClose)("banner", &HouseAdsPanel::banner);
        f("tBanner", &HouseAdsPanel::tBanner);
    }

  private:
    void Refresh();
    bool _wired = false;
};
