// KSDataManager: the services kit's own stored values (switches, A/B sample,
// consents, language, first-launch time, usage counters). Some counters send
// an attribution event when they reach a milestone.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/a_data_manager.h"
#include "core/execution_order.h"
#include "core/utils/saturating.h"

// Typed access to the kit's entries in the key/value store. Each getter pairs a key with the
// default it gives when nothing is stored, and the object holds no copies: its own members are all
// static constants. The on/off switches are kept as the integers 1 and 0, while the consents go
// through GetBool and SetBool.
class KSDataManager : public ADataManager {
    ENG_TYPE(KSDataManager, ADataManager)
  public:
    KSDataManager() : ADataManager("", 1) {}
    int executionOrder() const override { return ExecutionOrder::kKitManager; }

    // These strings are the names under which values are saved. Changing one leaves the value
    // saved under the old name unread, and the getter falls back to its default. The KS_ prefix is
    // part of the key where it appears.
    static constexpr const char* PLAYER_LAUNCH_COUNT = "KS_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "KS_PLAYER_GAME_COUNT";
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr const char* AB_PLAYER_SAMPLE = "KS_PLAYER_SAMPLE";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* GDPR_ADS = "GDPR_ADS";
    static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    // Written by Awake only when missing; GetDiffTimestamp counts from it.
    static constexpr const char* TIMESTAMP = "TIMESTAMP";
    static constexpr const char* LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr const char* LEVEL_WON = "LEVEL_WON";
    static constexpr const char* IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
    static constexpr const char* BASALT_REVENUE = "BASALT_REVENUE";

    // The three switches start on: 1 is the value their getters compare with.
    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    static constexpr int DEFAULT_SOUNDMUSIC = 1;
    static constexpr const char* DEFAULT_LANGUAGE = "EN";

    void Awake() override;

    int GetPlayerLaunchCount() const { return GetInt(PLAYER_LAUNCH_COUNT, 0); }
    void SetPlayerLaunchCount(int n) { SetInt(PLAYER_LAUNCH_COUNT, n); }
    // Unlike the counters with milestones, the launch and game counts send no event.
    void IncrementPlayerLaunchCount() {
        SetPlayerLaunchCount(SaturatingAdd(GetPlayerLaunchCount(), 1));
    }
    int GetPlayerGameCount() const { return GetInt(PLAYER_GAME_COUNT, 0); }
    void SetPlayerGameCount(int n) { SetInt(PLAYER_GAME_COUNT, n); }
    void IncrementPlayerGameCount() { SetPlayerGameCount(SaturatingAdd(GetPlayerGameCount(), 1)); }

    int GetInterstitialsNb() const { return GetInt(INTERSTITIALS_NB, 0); }
    void IncrementInterstitialsNb();
    int GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }
    void IncrementRewardedsNb();
    int GetLevelPlayed() const { return GetInt(LEVEL_PLAYED, 0); }
    int GetLevelWon() const { return GetInt(LEVEL_WON, 0); }
    // Raises the played count in either case and the won count only when `win` is true, so one
    // call can send up to two events.
    void IncrementLevelPlayed(bool win);

    // Only 1 means on. A stored 2 would read as off, and the toggle would then store 1; the setter
    // itself writes nothing but 0 or 1. The effects and music switches work the same way.
    bool GetVibration() const { return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
    void SetVibration(bool on) { SetInt(VIBRATION, on ? 1 : 0); }
    void ToggleVibration() { SetVibration(!GetVibration()); }
    bool GetSoundEffect() const { return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
    void SetSoundEffect(bool on) { SetInt(SOUNDEFFECT, on ? 1 : 0); }
    void ToggleSoundEffect() { SetSoundEffect(!GetSoundEffect()); }
    bool GetSoundMusic() const { return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
    void SetSoundMusic(bool on) { SetInt(SOUNDMUSIC, on ? 1 : 0); }
    void ToggleSoundMusic() { SetSoundMusic(!GetSoundMusic()); }

    std::string GetPlayerSample() const { return GetString(AB_PLAYER_SAMPLE, ""); }
    void SetPlayerSample(const std::string& s) { SetString(AB_PLAYER_SAMPLE, s); }
    // Tells a missing sample from an empty one, since GetPlayerSample gives "" for both.
    bool HasPlayerSample() const { return HasKey(AB_PLAYER_SAMPLE); }
    void DeletePlayerSample() { DeleteKey(AB_PLAYER_SAMPLE); }

    std::string GetLanguage() const { return GetString(LANGUAGE, DEFAULT_LANGUAGE); }
    void SetLanguage(const std::string& code) { SetString(LANGUAGE, code); }
    // GetLanguage gives "EN" both when nothing is stored and when English was chosen; this tells
    // the two apart.
    bool HasLanguage() const { return HasKey(LANGUAGE); }

    // True also when no answer has been stored yet, so it does not prove that the player agreed.
    // The analytics consent below reads the same way.
    bool GetGdprAds() const { return GetBool(GDPR_ADS, true); }
    void SetGdprAds(bool on) { SetBool(GDPR_ADS, on); }
    bool GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }
    void SetGdprAnalytics(bool on) { SetBool(GDPR_ANALYTICS, on); }

    std::string GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
    void SetAdvertisingId(const std::string& id) { SetString(ADVERTISING_ID, id); }

    bool GetIosConsentFlowShown() const { return GetBool(IOS_CONSENT_SHOWN, false); }
    // One-way: it can only store true, so the flag has no setter back to false.
    void SetIosConsentFlowShown() { SetBool(IOS_CONSENT_SHOWN, true); }

    std::map<std::string, double> GetBasaltRevenue() const {
        // With nothing stored the default "{}" is an empty JSON object, which gives an empty map.
        return GetObject<std::map<std::string, double>>(BASALT_REVENUE, "{}");
    }
    // Stores the map given as the whole value, so to change one amount read the map with
    // GetBasaltRevenue, edit it and pass all of it back.
    void SetBasaltRevenue(const std::map<std::string, double>& revenue) {
        SetObject(BASALT_REVENUE, revenue);
    }

    // Now, in whole seconds since 1970-01-01 UTC.
    static int GetTimestamp();
    // Seconds since the first launch (since 1970 when no first launch is stored).
    int GetDiffTimestamp() const { return SaturatingSub(GetTimestamp(), GetInt(TIMESTAMP, 0)); }

    // Sends value + endString to attribution when `value` is one of `milestones`.
    void CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString);

  private:
    // Counts that send an event, matched exactly by CheckMmpEvent after each increment.
    static constexpr std::array<int, 3> _interstitialsWatchedMilestones{10, 15, 20};
    // The second rewarded video sends "2_rewardeds_watched"; the third and fourth send nothing.
    static constexpr std::array<int, 3> _rewardedsWatchedMilestones{2, 5, 7};
    // Tested against finishes of both kinds, so a lost first game still sends "1_level_played".
    static constexpr std::array<int, 5> _levelPlayedMilestones{1, 5, 10, 20, 50};
    // Tested against the number of wins, not a level's index: the third win sends
    // "3_level_reached" whichever level it was. The array size must follow the list: too many
    // values do not compile, and too few leave zeros at the end.
    static constexpr std::array<int, 17> _levelsReachedMilestones{
        3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 100, 150, 200, 250, 300, 400, 500};
};
