// ModulesManager: the player's row of module mount points and the stored
// record of what they hold. This form keeps the slots, the events and the
// record; equipping needs the module data and behaviours, which are not in
// the game yet, so it refuses with the missing-module warning.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "modules/module_type.h"

class PlayerTPS;

class ModulesManager : public KSBehaviour {
    ENG_TYPE(ModulesManager, KSBehaviour)
  public:
    // One kind per slot in slot order, NONE for an empty one:
    // {"modEquiped":[0,-1,3]}. "{}" has no list.
    struct ModuleManagerSave {
        std::optional<std::vector<ModuleType>> modEquiped;
    };

    // Slot index and kind, after an equip / after a slot is emptied.
    eng::Event<int, ModuleType> onEquipModule;
    eng::Event<int, ModuleType> onUnequipModule;
    // The mount points; their number is the number of slots.
    std::vector<eng::Ref<eng::Object>> _slots;

    void SetOwner(PlayerTPS* owner);
    PlayerTPS* owner() const;
    int NbSlots() const { return int(_slots.size()); }

    bool Equip(ModuleType moduleType);
    bool Equip(ModuleType moduleType, int index);
    bool IsEquiped(ModuleType modType) const;
    bool IsSlotEmpty(int slotIndex) const;
    int GetEmptyIndex() const;
    // Destroys everything under every slot; no events.
    void Reset();
    ModuleManagerSave GetSave() const;
    // Equips every non-NONE entry into the first empty slot, in saved order.
    void LoadSave(const ModuleManagerSave& saveData);

    static void Reflect(eng::Fields<ModulesManager>& f) { f("_slots", &ModulesManager::_slots); }

  private:
    eng::Ref<PlayerTPS> _owner;
    // The kind held by each slot (NONE when empty).
    std::vector<ModuleType> _equipped;
};

void to_json(nlohmann::json& j, const ModulesManager::ModuleManagerSave& s);
void from_json(const nlohmann::json& j, ModulesManager::ModuleManagerSave& s);
