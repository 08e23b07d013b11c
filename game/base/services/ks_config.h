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

    static void Reflect(eng::Fields<KSConfig>& f) {
        f("Vibration", &KSConfig::Vibration)("SoundEffect", &KSConfig::SoundEffect);
        f("SoundMusic", &KSConfig::SoundMusic)("ABVersion", &KSConfig::ABVersion);
        f("ABForcedSample", &KSConfig::ABForcedSample)("ABSamples", &KSConfig::ABSamples);
        f("ABDebugLog", &KSConfig::ABDebugLog)("BannerDisplayOnInit",
                                               &KSConfig::BannerDisplayOnInit);
        f("InterstitialInterval", &KSConfig::InterstitialInterval);
        f("rewardedResetDelay", &KSConfig::rewardedResetDelay)("activeLogs", &KSConfig::activeLogs);
    }
};
