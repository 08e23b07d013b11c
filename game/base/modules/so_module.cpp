/*
 * Keeps a module kind's level within its limits and moves it between memory, the save data and
 * listeners. A purchase looks up the price, takes the nuts and goes through AddLevel, which
 * clamps, stores and announces the new level. Load is the way back and clamps what it reads.
 * Storing and announcing in AddLevel need a world set by Bind; without one the level changes in
 * memory only.
 */
#include "modules/so_module.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "core/ks_behaviour.h"
#include "scene/world.h"

namespace {
// The world's one level event, held as a service of the world.
struct ModuleLevelEvents {
    eng::Event<ModuleType, int> onAnyAddLevel;
};

std::string KindName(ModuleType t) {
    return std::string(EnumName(t));
}
}  // namespace

eng::Event<ModuleType, int>& SO_Module::OnAnyAddLevel(eng::World& world) {
    // Created on first use, so listeners and AddLevel reach the same event whichever comes first.
    if (auto* e = world.Get<ModuleLevelEvents>()) return e->onAnyAddLevel;
    return world.Add(std::make_shared<ModuleLevelEvents>()).onAnyAddLevel;
}

void SO_Module::OnLoaded() {
    // Authored data is kept sane: at least one level, and a start inside it.
    _maxLevel = std::max(1, _maxLevel);
    // Needs _maxLevel raised to at least 1 first: std::clamp is undefined when its upper bound is
    // below its lower one.
    _level = std::clamp(_level, 1, _maxLevel);
}

// Level 0 is information, 1 a warning, anything else an error; without a world the message is
// dropped.
void SO_Module::Report(int level, const std::string& message) const {
    if (!world_) return;
    if (level == 0) {
        // Saves and loads are chatter: test builds only.
        if (KSBehaviour::IsTestBuild(*world_)) world_->log().Info(message);
    } else if (level == 1) {
        world_->log().Warning(message);
    } else {
        world_->log().Error(message);
    }
}

void SO_Module::AddLevel(int nb) {
    if (nb <= 0) {
        Report(2, "[SO_Module] Cant add 0 or negative level");
        return;
    }
    // At level 4 of 5, adding 3 gives 7, which is cut to 5.
    _level = std::clamp(_level + nb, 1, std::max(1, _maxLevel));
    DataManager* dm = world_ ? KSBehaviour::dataManager(*world_) : nullptr;
    // Stored before the event goes out, so listeners run after the save data has been given the
    // new level.
    if (dm) Save(*dm);
    if (world_) OnAnyAddLevel(*world_).Invoke(moduleEnum, _level);
}

bool SO_Module::HasNextLevelPrice() const {
    // The silent check: unlike GetNextLevelPrice, it logs nothing when there is no price.
    return !IsMaxLevel() && _levelPrices.count(_level + 1) > 0;
}

int SO_Module::GetNextLevelPrice() const {
    if (IsMaxLevel()) {
        Report(1, "[SO_Module] " + KindName(moduleEnum) + " is at its maximum level " +
                      std::to_string(_maxLevel));
        return -1;
    }
    auto it = _levelPrices.find(_level + 1);
    if (it == _levelPrices.end()) {
        // A gap in the authored table: no price is ever made up.
        Report(2, "[SO_Module] " + KindName(moduleEnum) + " has no price for level " +
                      std::to_string(_level + 1));
        return -1;
    }
    return it->second;
}

bool SO_Module::TryBuyNextLevel(DataManager& dataManager) {
    const int price = GetNextLevelPrice();
    // The reason is already logged by GetNextLevelPrice. A price of 0 is valid and goes on.
    if (price < 0) return false;
    if (dataManager.GetCurrencySoftCount() < price) {
        Report(1, "[SO_Module] Not enough nuts for " + KindName(moduleEnum) + " level " +
                      std::to_string(_level + 1) + ": " + std::to_string(price) + " needed");
        return false;
    }
    dataManager.RemoveCurrencySoft(price);
    AddLevel(1);
    return true;
}

std::string SO_Module::ComputeSaveName() const {
    // The key holds the enum's number, so renumbering ModuleType would detach levels already
    // stored.
    return "SUITMOD_" + std::to_string(int(moduleEnum));
}

std::string SO_Module::ToRecord() const {
    return nlohmann::json{{"_level", _level}}.dump();
}

bool SO_Module::ReadRecord(const std::string& text, long long& level) {
    // With exceptions turned off, malformed text gives a discarded value, which the object check
    // below refuses.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    auto it = j.find("_level");
    // Whole numbers only: {"_level":3} passes, while 3.0 and "3" are refused.
    if (it == j.end() || !it->is_number_integer()) return false;
    // Beyond the signed range: as far up as a level can be.
    level = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(LLONG_MAX)
                ? LLONG_MAX
                : it->get<long long>();
    return true;
}

void SO_Module::Save(DataManager& dataManager) const {
    const std::string record = ToRecord();
    dataManager.SetString(ComputeSaveName(), record);
    Report(0, "[SO_Module] Saved " + KindName(moduleEnum) + " : " + record);
}

void SO_Module::Load(DataManager& dataManager) {
    const std::string text = dataManager.GetString(ComputeSaveName(), "");
    // With no stored text the level stays as it is.
    if (text.empty()) return;
    Report(0, "[SO_Module] Loading " + KindName(moduleEnum) + " : " + text);
    long long stored = 0;
    if (!ReadRecord(text, stored)) {
        // Unreadable: the kind starts over rather than keeping a guess.
        Report(2, "[SO_Module] stored record " + dataManager.GetKey(ComputeSaveName()) +
                      " does not hold a level, " + KindName(moduleEnum) + " reads level 1");
        _level = 1;
        return;
    }
    const int maxLevel = std::max(1, _maxLevel);
    // Clamped while still a long long: 5000000000 with a maximum of 5 reads 5, whereas narrowing
    // to int first could give an unrelated number.
    _level = int(std::clamp<long long>(stored, 1, maxLevel));
    if (stored != _level)
        Report(1, "[SO_Module] stored level " + std::to_string(stored) + " of " +
                      KindName(moduleEnum) + " is outside 1.." + std::to_string(maxLevel) +
                      ", reads " + std::to_string(_level));
}
