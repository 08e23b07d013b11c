/*
 * Adds three top-level keys, "ads", "kit" and "chests", to a dump object that the caller owns. The
 * first two start from the same KSManager and turn into null as a whole when it is missing. The
 * chest section searches the scene instead, so it is an object even when there are no chests. Each
 * section builds its own value and shares nothing with the others, so their order is free.
 */
#include "ads/house_ads_provider.h"
#include "armor/armor_suit_handler.h"
#include "interaction/chests/armor_chest_rewards.h"
#include "interaction/chests/chest.h"
#include "interaction/chests/ui_chest_rewarded.h"
#include "player/player_tps.h"
#include "services/ks_manager.h"
#include "state_dump.h"

namespace {
using nlohmann::json;

// Null when either the manager or its ads manager is missing. Past that point the section keeps
// the same keys, and a missing provider or data manager turns only its own values into null.
json AdsSection(eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    AdsManager* ads = ks ? ks->adsManager.get() : nullptr;
    if (!ads) return nullptr;
    eng::AdsProvider* p = ads->provider();
    json a = json::object();
    a["provider"] = p ? json(std::string(p->name())) : json(nullptr);
    // The interstitial is tested first, so it is the one reported if both kinds count as visible.
    a["onScreen"] = ads->interstitialVisible() ? json("interstitial")
                    : ads->rewardedVisible()   ? json("rewarded")
                                               : json(nullptr);
    a["pending"] = ads->isPending();
    // Clamped at zero: a delay of -2.5 is written as 0, one of 3.2 stays 3.2.
    a["intervalLeft"] = std::max(0.f, ads->delayInterstitial());
    a["armed"] = ads->canDisplayInterstitial();
    a["timeScale"] = world.time().timeScale;
    a["musicPaused"] = ads->musicPausedForAd();
    a["banner"] = !ads->bannerHidden();
    KSDataManager* data = ks->dataManager.get();
    a["interstitials"] = data ? json(data->GetInterstitialsNb()) : json(nullptr);
    a["rewardeds"] = data ? json(data->GetRewardedsNb()) : json(nullptr);
    // The house ad's countdown, in seconds (null when none is on screen).
    json countdown = nullptr;
    // The cast gives null for a null provider as well as for one of another type, so the provider
    // needs no check of its own.
    if (auto* house = dynamic_cast<eng::HouseAdsProvider*>(p); house && house->current())
        countdown = house->current()->secondsLeft();
    a["countdown"] = countdown;
    return a;
}

json KitSection(eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    if (!ks) return nullptr;
    SettingManager* s = ks->settingManager.get();
    NoInternetManager* net = ks->noInternetManager.get();
    return {{"settings", s ? json(s->IsShown()) : json(nullptr)},
            {"offline", net ? json(net->IsOverlayShown()) : json(nullptr)}};
}

json ChestsSection(eng::World& world) {
    json c = json::object();
    json worn = nullptr;
    // A selected armor is not enough: the suit is named only while the handler also says it is
    // being worn.
    if (PlayerTPS* p = KSBehaviour::player(world))
        if (ArmorSuitHandler* h = p->armorSuitHandler();
            h && h->IsWearingArmor() && h->selectedArmor())
            worn = std::string(EnumName(h->selectedArmor()->armorType));
    c["suitWorn"] = worn;
    json armor = json::array();
    for (ArmorChestRewards* a : world.FindObjectsOfType<ArmorChestRewards>()) {
        const auto& data = a->armorInChest;
        // A chest without armor data is still listed, with "kind" and "unlocked" null, because its
        // counters and flags live on the chest itself.
        armor.push_back(
            {{"name", a->gameObject().name()},
             {"kind", data ? json(std::string(EnumName(data->armorType))) : json(nullptr)},
             {"watched", a->currentWatchedRewardedCount},
             {"needed", a->numberOfRewardedToGain},
             {"near", a->playerNear()},
             {"unlocked", data ? json(data->GetArmorUnlocked(world)) : json(nullptr)},
             {"won", a->won()}});
    }
    c["armor"] = armor;
    json plain = json::array();
    for (Chest* ch : world.FindObjectsOfType<Chest>())
        plain.push_back({{"name", ch->gameObject().name()},
                         {"chestID", ch->chestID},
                         {"open", ch->isOpen()},
                         {"interractable", ch->interractable}});
    c["plain"] = plain;
    json window = nullptr;
    // Finding the window does not mean it is open, so "shown" is a value of its own beside the
    // text and the chest.
    if (auto* ui = world.FindObjectOfType<UIChestRewarded>(true)) {
        ArmorChestRewards* chest = ui->currentChest();
        eng::Text* progress = ui->_tRewardedCount.get();
        window = {{"shown", ui->IsShown()},
                  {"progress", progress ? json(progress->text) : json(nullptr)},
                  {"chest", chest ? json(chest->gameObject().name()) : json(nullptr)},
                  {"pending", ui->requestPending()}};
    }
    c["window"] = window;
    return c;
}
}  // namespace

void AddAdsDump(eng::World& world, nlohmann::json& dump) {
    dump["ads"] = AdsSection(world);
    dump["kit"] = KitSection(world);
    dump["chests"] = ChestsSection(world);
}
