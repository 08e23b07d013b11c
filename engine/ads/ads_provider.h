// AdsProvider: what an ads mediation SDK gives the game: set-up with the
// consent flags, load and show for interstitial, rewarded and banner ads, and
// the events that follow. A provider may raise its events from any thread;
// they are queued and handed to `onEvent` on the main thread, at the frame's
// input stage (the provider is a System of kind Ads).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "events/event.h"
#include "scene/world.h"

namespace eng {

enum class AdFormat { Interstitial, Rewarded, Banner };
std::string_view AdFormatName(AdFormat format);

enum class AdEventKind {
    Initialized,  // the SDK is ready; carries the consent-dialog state and country
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Hidden,
    Clicked,
    RevenuePaid,
    RewardReceived,  // rewarded ads only
};
std::string_view AdEventKindName(AdEventKind kind);

struct AdEvent {
    AdEventKind kind = AdEventKind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::string error;  // load and display failures
    // Initialized: 1 when consent rules apply to this user.
    int consentDialogState = 0;
    std::string countryCode;
    // RevenuePaid.
    double revenue = 0;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;

    static AdEvent Of(AdEventKind kind, AdFormat format, std::string adUnit = "",
                      std::string error = "") {
        AdEvent e;
        e.kind = kind;
        e.format = format;
        e.adUnit = std::move(adUnit);
        e.error = std::move(error);
        return e;
    }
};

class AdsProvider : public System {
  public:
    // Adds `provider` to `world` as its ads service and gives it its frame slot.
    static AdsProvider& Install(World& world, std::shared_ptr<AdsProvider> provider);

    virtual std::string_view name() const = 0;
    // A provider that talks to a remote service needs a key; one that does
    // not ignores SetSdkKey.
    virtual bool RequiresSdkKey() const { return false; }
    virtual void SetSdkKey(const std::string& /*key*/) {}
    virtual void SetUserId(const std::string& /*id*/) {}
    virtual void SetVerboseLogging(bool /*on*/) {}
    // Answers with an Initialized event.
    virtual void Initialize() = 0;
    virtual void SetHasUserConsent(bool consent) { hasUserConsent_ = consent; }
    virtual void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    bool hasUserConsent() const { return hasUserConsent_; }
    bool isAgeRestrictedUser() const { return ageRestricted_; }

    // Interstitial and rewarded ads.
    virtual void Load(AdFormat format, const std::string& adUnit) = 0;
    virtual bool IsReady(AdFormat format, const std::string& adUnit) const = 0;
    virtual void Show(AdFormat format, const std::string& adUnit, const std::string& placement) = 0;
    // The banner: created once at the bottom centre, then shown and hidden.
    virtual void CreateBanner(const std::string& adUnit, const std::string& placement) = 0;
    virtual void SetBannerVisible(const std::string& adUnit, bool visible) = 0;
    virtual bool bannerVisible() const = 0;
    // The SDK's own debugging screen; a provider without one logs.
    virtual void ShowDebugger() { debuggerShown_ = true; }
    bool debuggerShown() const { return debuggerShown_; }

    // Main thread, once a frame: the provider's own clock (unscaled time, so
    // an ad's countdown runs while the game stands still).
    virtual void Advance(float /*unscaledDt*/) {}

    // Every queued event, main thread only.
    Event<const AdEvent&> onEvent;

    // Safe from any thread.
    void Post(AdEvent event);
    // Hands the queued events to `onEvent`, in the order they were posted;
    // events posted by a listener wait for the next delivery.
    void Deliver();

    void Run(Stage stage, World& world) override;

  private:
    std::mutex mutex_;
    std::vector<AdEvent> queue_;
    bool hasUserConsent_ = false;
    bool ageRestricted_ = false;
    bool debuggerShown_ = false;
};

}  // namespace eng
