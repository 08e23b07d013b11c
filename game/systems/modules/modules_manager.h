// ModulesManager: the player's row of module mount points (slots), each
// holding at most one live module, and the stored record of what they hold.
// Equipping clones the kind's template under the slot at the kind's level.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "modules/module_type.h"

class BaseModule;
class PlayerTPS;

class ModulesManager : public KSBehaviour {
    ENG_TYPE(ModulesManager, KSBehaviour)
  public:
    // One kind per slot in slot order, NONE for an empty one:
    // {"modEquiped":[0,-1,3]}. "{}" has no list. Values the game does not
    // know are kept here and dropped, with a line, by LoadSave.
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

    // Into the first empty slot.
    bool Equip(ModuleType moduleType);
    bool Equip(ModuleType moduleType, int index);
    bool Unequip(int index);
    // The first module under slot `index`, or none (also for an index out of range).
    BaseModule* GetModule(int index) const;
    bool IsEquiped(ModuleType modType) const;
    bool IsSlotEmpty(int slotIndex) const;
    int GetEmptyIndex() const;
    eng::Object* GetEmptySlot() const;
    // The live module of that kind, or none.
    BaseModule* FindEquipped(ModuleType modType) const;
    // Destroys everything under every slot (and shows the slots again after
    // the owner's death hid them); no events.
    void Reset();
    ModuleManagerSave GetSave() const;
    // Equips every known non-NONE entry into the first empty slot, in saved
    // order; entries past kMaxStoredEntries are not read.
    void LoadSave(const ModuleManagerSave& saveData);
    static constexpr size_t kMaxStoredEntries = 64;

    static void Reflect(eng::Fields<ModulesManager>& f) { f("_slots", &ModulesManager::_slots); }

    void OnDestroy() override;

  private:
    void ShowSlots(bool shown);
    eng::Object* Slot(int index) const;
    bool InList(const BaseModule* m) const;
    // The first module on or under `o` that this manager equipped.
    BaseModule* EquippedUnder(const eng::Object& o) const;

    eng::Ref<PlayerTPS> _owner;
    // The live modules this manager equipped, in equip order.
    std::vector<eng::Ref<BaseModule>> _modulesEquipped;
};

void to_json(nlohmann::json& j, const ModulesManager::ModuleManagerSave& s);
void from_json(const nlohmann::json& j, ModulesManager::ModuleManagerSave& s);
