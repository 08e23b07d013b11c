// SO_Module: the definition of one module kind, a data asset: what the
// screens show, the behaviour template equipping clones, and the player's
// upgrade level with its price table. Only the level is stored, under
// "SUITMOD_" + the kind's number, as {"_level":N}.
#pragma once

#include <memory>
#include <string>

#include "core/engine_serialized_dictionary.h"
#include "events/event.h"
#include "modules/module_type.h"
#include "resources/asset.h"
#include "scene/ref_fields.h"

namespace eng {
class World;
}
class DataManager;

class SO_Module : public eng::Asset {
    ENG_TYPE(SO_Module, eng::Asset)
  public:
    // An object template whose root carries the kind's BaseModule.
    std::shared_ptr<eng::Object> moduleTemplate;
    std::string icon;
    ModuleType moduleEnum = ModuleType::NONE;
    std::string _name;
    std::string _desc;
    int _level = 1;
    int _maxLevel = 1;
    // Level number -> nuts; the price of level L buys the step from L-1 to L.
    EngineSerializedDictionary<int, int> _levelPrices;

    // Kind and new level, after any module's level was raised in `world`
    // (one event per world, so runs side by side do not hear each other).
    static eng::Event<ModuleType, int>& OnAnyAddLevel(eng::World& world);

    const std::string& Icon() const { return icon; }
    const std::string& Name() const { return _name; }
    const std::string& Desc() const { return _desc; }
    int Level() const { return _level; }
    int MaxLevel() const { return _maxLevel; }

    // Raises the level by `nb` (within 1.._maxLevel), stores it and announces
    // it, even when the clamp left it unchanged. Refuses 0 or less.
    void AddLevel(int nb);
    bool IsMaxLevel() const { return _level >= _maxLevel; }
    // The price of the next level; -1 (with an error line) at the maximum
    // level or when the table has no price for it.
    int GetNextLevelPrice() const;
    bool HasNextLevelPrice() const;
    // The workshop's purchase: below the maximum, with a price for the next
    // level the balance covers, pays it and adds one level. False otherwise,
    // with a line saying why (nothing changes).
    bool TryBuyNextLevel(DataManager& dataManager);

    void Save(DataManager& dataManager) const;
    void Load(DataManager& dataManager);
    // "SUITMOD_" + the kind's value: SUITMOD_3 for ShockWave.
    std::string ComputeSaveName() const;
    // The compact record: {"_level":N}.
    std::string ToRecord() const;
    // The level a record holds, before it is kept within 1 and the maximum.
    // False when the text is not an object with a whole-number "_level".
    static bool ReadRecord(const std::string& text, long long& level);

    // The world whose save data and event this definition uses (set by the
    // registry that loads it).
    void Bind(eng::World* world) { world_ = world; }
    eng::World* world() const { return world_; }

    void OnLoaded() override;

    static void Reflect(eng::Fields<SO_Module>& f) {
        f("moduleTemplate", &SO_Module::moduleTemplate)("icon", &SO_Module::icon)(
            "moduleEnum", &SO_Module::moduleEnum)("_name", &SO_Module::_name)(
            "_desc", &SO_Module::_desc)("_level", &SO_Module::_level)(
            "_maxLevel", &SO_Module::_maxLevel)("_levelPrices", &SO_Module::_levelPrices);
    }

  private:
    void Report(int level, const std::string& message) const;
    eng::World* world_ = nullptr;
};
