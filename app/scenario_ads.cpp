/*
 * Turns ad and internet script lines into calls on the scripted ads provider and the fixed
 * connectivity, and presses chest, house-ad and settings buttons by name. InstallScriptedServices
 * has to run before a line is applied, because ApplyAdsCommand casts what the world holds to those
 * two types and only warns when the cast fails. Parsing stores the verb in the command's name and
 * the next word in its action, and applying branches on the same strings, so a new word has to be
 * added in both places.
 */
#include "scenario_ads.h"

#include <algorithm>
#include <memory>

#include "ads/scripted_ads_provider.h"
#include "core/script_button_press.h"
#include "interaction/chests/ui_chest_rewarded.h"
#include "platform/connectivity.h"
#include "platform/url_opener.h"
#include "scene/object.h"
#include "scene/world.h"
#include "services/house_ads_panel.h"
#include "services/ks_manager.h"
#include "ui/button.h"

bool IsAdsVerb(const std::string& verb) {
    return verb == "ad" || verb == "internet";
}

// Every verb but internet is parsed as an ad line, so IsAdsVerb has to be asked first. The kind,
// name and action are written before they are checked: after a false result the command is half
// filled and not to be used.
bool ParseAdsCommand(const std::string& verb, std::istringstream& in, ScriptCommand& c,
                     std::string* why) {
    c.kind = ScriptCommand::Kind::Ads;
    c.name = verb;
    in >> c.action;
    if (verb == "internet") {
        if (c.action != "on" && c.action != "off") {
            *why = "expected 'internet on|off'";
            return false;
        }
        return true;
    }
    if (c.action == "finish" || c.action == "close" || c.action == "fail") return true;
    if (c.action == "available") {
        std::string v;
        in >> v;
        // The word becomes 1 or 0 in value, which ApplyAdsCommand compares with 0.5.
        if (v == "on" || v == "off") {
            c.value = v == "on" ? 1.f : 0.f;
            return true;
        }
    }
    *why = "expected 'ad finish|close|fail' or 'ad available on|off'";
    return false;
}

// Internet lines do not count: a script with those alone does not get the scripted provider.
bool ScriptUsesScriptedAds(const Script& script) {
    for (const ScriptCommand& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Ads && c.name == "ad") return true;
    return false;
}

void InstallScriptedServices(eng::World& world, const Script* script, bool headless) {
    if (script && ScriptUsesScriptedAds(*script))
        eng::AdsProvider::Install(world, std::make_shared<eng::ScriptedAdsProvider>());
    // A service already in the world is kept, so a caller can put its own there beforehand.
    if (!world.Get<eng::Connectivity>()) {
        // A scripted or headless run must not depend on the machine's network.
        if (headless || script)
            world.Add<eng::Connectivity>(std::make_shared<eng::FixedConnectivity>(true));
        else
            world.Add<eng::Connectivity>(std::make_shared<eng::DesktopConnectivity>());
    }
    if (!world.Get<eng::UrlOpener>()) {
        if (headless || script)
            world.Add<eng::UrlOpener>(std::make_shared<eng::RecordingUrlOpener>());
        else
            world.Add<eng::UrlOpener>(std::make_shared<eng::SystemUrlOpener>());
    }
}

void ApplyAdsCommand(eng::World& world, const ScriptCommand& c) {
    const std::string where = "script line " + std::to_string(c.line) + ": ";
    if (c.name == "internet") {
        auto* fixed = dynamic_cast<eng::FixedConnectivity*>(world.Get<eng::Connectivity>());
        if (fixed)
            fixed->SetReachable(c.action == "on");
        else
            world.log().Warning(where + "the connectivity is the system's own");
        return;
    }
    auto* ads = dynamic_cast<eng::ScriptedAdsProvider*>(world.Get<eng::AdsProvider>());
    if (!ads) {
        world.log().Warning(where + "no scripted ads provider");
        return;
    }
    bool done = true;
    if (c.action == "finish")
        done = ads->Finish();
    else if (c.action == "close")
        done = ads->Close();
    else if (c.action == "fail")
        done = ads->Fail();
    else if (c.action == "available")
        ads->SetAvailable(c.value > 0.5f);
    if (!done) world.log().Warning(where + "no ad on screen to " + c.action);
}

namespace {
eng::Button* KitButton(eng::World& world, const std::string& name) {
    KSManager* ks = KSManager::instance(world);
    SettingManager* settings = ks ? ks->settingManager.get() : nullptr;
    // Takes a pointer to member so the null test on the settings is written once; without them
    // each settings name gives null.
    auto field = [&](eng::Ref<eng::Button> SettingManager::*f) -> eng::Button* {
        return settings ? (settings->*f).get() : nullptr;
    };
    if (name == "watch" || name == "chestclose") {
        auto* ui = world.FindObjectOfType<UIChestRewarded>(true);
        if (!ui) return nullptr;
        return (name == "watch" ? ui->_bWatchRewarded : ui->_bClose).get();
    }
    if (name == "adclose") {
        auto* panel = world.FindObjectOfType<HouseAdsPanel>(true);
        return panel ? panel->bClose.get() : nullptr;
    }
    if (name == "sound") return field(&SettingManager::bSoundEffect);
    if (name == "music") return field(&SettingManager::bSoundMusic);
    if (name == "haptics") return field(&SettingManager::bVibration);
    if (name == "language") return field(&SettingManager::bLang);
    if (name == "privacy") return field(&SettingManager::bDataPrivacy);
    if (name == "version") return field(&SettingManager::bVersion);
    if (name == "settingsclose") return field(&SettingManager::bClose);
    return nullptr;
}
}  // namespace

bool PressKitButton(eng::World& world, const std::string& name, const std::string& action) {
    static const char* kNames[] = {"watch",   "chestclose", "adclose", "sound",   "music",
                                   "haptics", "language",   "privacy", "version", "settingsclose"};
    // The name is checked apart from the lookup because a null button has two meanings: a known
    // name whose screen is missing still goes to PressScriptButton and returns true, an unknown
    // one returns false. A name added to KitButton has to be added here too, or it is never
    // pressed.
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return false;
    PressScriptButton(world, KitButton(world, name), name, ScriptButtonAction(action),
                      {"[Script]", "not on screen"});
    return true;
}
