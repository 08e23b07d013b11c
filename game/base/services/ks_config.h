// KSConfig: the services kit's configuration asset (content/KSConfig.json):
// master switches for haptics, effects and music, the A/B test set-up, the
// ads pacing settings and the log categories.
#pragma once

#include <string>
#include <vector>

#include "resources/asset.h"

// Bits of KSConfig::activeLogs.
enum KSLogCategory : int {
    GUResourceLoad = 1,  // resource loading
    GURequests = 2,      // server requests
    GUAdsVerbose = 4,    // verbose logging of the ads mediation SDK
};

class KSConfig : public eng::Asset {
    ENG_TYPE(KSConfig, eng::Asset)
  public:
    // The kit's version, shown on the settings panel's version line.
    static constexpr const char* VERSION = "1.41.0";

    bool Vibration = true;
    bool SoundEffect = true;
    bool SoundMusic = true;

    int ABVersion = 1;
    std::string ABForcedSample;          // test builds only; "" means none
    std::vector<std::string> ABSamples;  // variants besides "control"
    bool ABDebugLog = false;

    bool BannerDisplayOnInit = false;
    float InterstitialInterval = 30;
    bool rewardedResetDelay = false;

    int activeLogs = 0;  // KSLogCategory bits

    // Ads: which provider serves them ("house": our own panels, no network;
    // "" or "none": no ads), the SDK key a remote provider needs (never
    // logged) and one ad unit per format; an empty unit turns that format off.
    std::string AdsProvider = "house";
    std::string AdsSdkKey;
    std::string InterstitialAdUnit;
    std::string RewardedAdUnit;
    std::string BannerAdUnit;
    // The house provider's fill and failure chances and countdowns (seconds).
    float HouseAdsFillRate = 1;
    float HouseAdsFailureRate = 0;
    float HouseAdsInterstitialSeconds = 5;
    float HouseAdsRewardedSeconds = 10;
    // The privacy policy, opened in the system browser (https only).
    std::string DataPrivacyUrl;

    static void Reflect(eng::Fields<KSConfig>& f) {
        f("Vibration", &KSConfig::Vibration)("SoundEffect", &KSConfig::SoundEffect);
        f("SoundMusic", &KSConfig::SoundMusic)("ABVersion", &KSConfig::ABVersion);
        f("ABForcedSample", &KSConfig::ABForcedSample)("ABSamples", &KSConfig::ABSamples);
        f("ABDebugLog", &KSConfig::ABDebugLog)("BannerDisplayOnInit",
                                               &KSConfig::BannerDisplayOnInit);
        f("InterstitialInterval", &KSConfig::InterstitialInterval);
        f("rewardedResetDelay", &KSConfig::rewardedResetDelay)("activeLogs", &KSConfig::activeLogs);
        f("AdsProvider", &KSConfig::AdsProvider)("AdsSdkKey", &KSConfig::AdsSdkKey);
        f("InterstitialAdUnit", &KSConfig::InterstitialAdUnit);
        f("RewardedAdUnit", &KSConfig::RewardedAdUnit)("BannerAdUnit", &KSConfig::BannerAdUnit);
        f("HouseAdsFillRate", &KSConfig::HouseAdsFillRate);
        f("HouseAdsFailureRate", &KSConfig::HouseAdsFailureRate);
        f("HouseAdsInterstitialSeconds", &KSConfig::HouseAdsInterstitialSeconds);
        f("HouseAdsRewardedSeconds", &KSConfig::HouseAdsRewardedSeconds);
        f("DataPrivacyUrl", &KSConfig::DataPrivacyUrl);
    }
};
