/*
 * Keeps the slots, the objects under them and the list _modulesEquipped in step, and turns the
 * slots into a JSON record and back. An equip passes its checks, clones the template under the
 * slot, prepares the module, adds it to the list and then raises the event; an unequip undoes
 * this. For the emptiness checks and the save, a module counts when it is both under the slot and
 * in the list. SetOwner has to come before Equip, since a new module is initialized with the
 * current owner.
 */
#include "modules/modules_manager.h"

#include <algorithm>
#include <string>

#include "modules/base_module.h"
#include "player/player_tps.h"

void to_json(nlohmann::json& j, const ModulesManager::ModuleManagerSave& s) {
    j = nlohmann::json::object();
    // An absent list writes "{}", while a present but empty list writes an empty array, so the two
    // stay distinct in the record.
    if (s.modEquiped) {
        nlohmann::json a = nlohmann::json::array();
        for (ModuleType m : *s.modEquiped) a.push_back(int(m));
        j["modEquiped"] = a;
    }
}

void from_json(const nlohmann::json& j, ModulesManager::ModuleManagerSave& s) {
    // Cleared before the first check, so a reused record does not keep its old list when the key
    // is absent, null or malformed.
    s.modEquiped.reset();
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);
    if (!j.contains("modEquiped") || j.at("modEquiped").is_null()) return;
    // Anything but a list of integers is a record that does not parse.
    std::vector<ModuleType> list;
    // get_ref throws a type_error when the value is not an array, so a string or an object here is
    // refused like a bad entry.
    for (auto& e : j.at("modEquiped").get_ref<const nlohmann::json::array_t&>()) {
        // get<int> would quietly convert other values, 1.5 to 1 for instance, so the type is
        // tested first.
        if (!e.is_number_integer())
            throw nlohmann::json::type_error::create(302, "expected module kinds as integers", &e);
        list.push_back(ModuleType(e.get<int>()));
    }
    // Handed over once the whole array has passed; a bad entry near the end leaves no half-read
    // list behind.
    s.modEquiped = std::move(list);
}

void ModulesManager::SetOwner(PlayerTPS* owner) {
    // Listeners are registered under `this`, so the old owner can be released without keeping an
    // id. Setting the same owner twice removes and adds again, which leaves one listener.
    if (PlayerTPS* old = _owner.get()) old->OnDeath.RemoveListener(this);
    _owner = eng::RefOf(owner);
    // The body is hidden at death; the modules on it go with it until the respawn.
    if (owner) owner->OnDeath.AddListener([this](Damageable&) { ShowSlots(false); }, this);
}

void ModulesManager::OnDestroy() {
    KSBehaviour::OnDestroy();
    // The death callback captures this manager and would otherwise run on a destroyed object.
    if (PlayerTPS* p = _owner.get()) p->OnDeath.RemoveListener(this);
}

void ModulesManager::ShowSlots(bool shown) {
    for (auto& slot : _slots)
        if (eng::Object* s = slot.get()) s->SetActive(shown);
}

PlayerTPS* ModulesManager::owner() const {
    return _owner.get();
}

eng::Object* ModulesManager::Slot(int index) const {
    if (index < 0 || index >= NbSlots()) return nullptr;
    return _slots[size_t(index)].get();
}

bool ModulesManager::InList(const BaseModule* m) const {
    // The null test on m comes first because a Ref whose module is gone also gives null and would
    // match.
    return m && std::any_of(_modulesEquipped.begin(), _modulesEquipped.end(),
                            [m](const eng::Ref<BaseModule>& r) { return r.get() == m; });
}

BaseModule* ModulesManager::EquippedUnder(const eng::Object& o) const {
    // Goes on past modules that are not in the list, so one that merely sits in the hierarchy does
    // not fill a slot.
    for (BaseModule* m : o.GetComponentsInChildren<BaseModule>(true))
        if (InList(m)) return m;
    return nullptr;
}

bool ModulesManager::Equip(ModuleType moduleType) {
    const int index = GetEmptyIndex();
    if (index < 0) {
        world().log().Warning("[ModulesManager] All slots are full");
        return false;
    }
    return Equip(moduleType, index);
}

bool ModulesManager::Equip(ModuleType moduleType, int index) {
    // One module per kind. NONE passes this test, since FindEquipped finds nothing for it, and is
    // turned down below for want of a template.
    if (IsEquiped(moduleType)) {
        world().log().Warning(
            "[ModulesManager] Cant equip multiple same module. (Can be changed if you will)");
        return false;
    }
    eng::Object* slot = Slot(index);
    // Both tests are needed: IsSlotEmpty answers true for a slot that does not exist.
    if (!slot || !IsSlotEmpty(index)) {
        world().log().Warning("[ModulesManager] The slot at index " + std::to_string(index) +
                              " is not empty.");
        return false;
    }
    BaseModule* tmpl =
        moduleType == ModuleType::NONE ? nullptr : GetModuleTemplate(world(), moduleType);
    if (!tmpl) {
        world().log().Warning("[ModulesManager] Cant load module " +
                              std::string(EnumName(moduleType)));
        return false;
    }
    eng::Object& original = tmpl->gameObject();
    // The template's local placement under the slot, facing the slot's way.
    eng::Object* clone = world().Instantiate(original, slot);
    clone->transform().setLocalPosition(original.transform().localPosition());
    clone->transform().setLocalScale(original.transform().localScale());
    clone->transform().setRotation(slot->transform().rotation());
    BaseModule* module = clone->GetComponent<BaseModule>();
    // Kind and level go in before Initialize, which may depend on them: the turret starts its
    // first reload there, with a time that is derived from its level.
    module->Type = moduleType;
    module->SetLevel(tmpl->Level());
    module->Initialize(_owner.get());
    // Listed before the event is raised, so a listener that asks IsEquiped or IsSlotEmpty already
    // sees the new module.
    _modulesEquipped.push_back(eng::RefOf(module));
    onEquipModule.Invoke(index, moduleType);
    return true;
}

bool ModulesManager::Unequip(int index) {
    eng::Object* slot = Slot(index);
    if (!slot || IsSlotEmpty(index)) {
        world().log().Warning("[ModulesManager] The slot at index " + std::to_string(index) +
                              " is already empty. You cant unequip");
        return false;
    }
    ModuleType kind = ModuleType::NONE;
    for (auto& child : slot->children()) {
        BaseModule* m = EquippedUnder(*child);
        if (!m) continue;
        // Also sweeps out references whose modules are gone. Once the module is off the list the
        // slot reads as empty, whether or not its object has left the hierarchy yet.
        std::erase_if(_modulesEquipped,
                      [m](const eng::Ref<BaseModule>& r) { return r.get() == m || !r; });
        // Read before the object is destroyed, because the event below still has to report it.
        kind = m->Type;
        world().Destroy(&m->gameObject());
    }
    onUnequipModule.Invoke(index, kind);
    return true;
}

BaseModule* ModulesManager::GetModule(int index) const {
    eng::Object* slot = Slot(index);
    if (!slot || slot->childCount() == 0) return nullptr;
    // Looks at the hierarchy alone, not at _modulesEquipped, so a module that this manager did not
    // equip is returned too.
    return slot->GetComponentInChildren<BaseModule>(true);
}

bool ModulesManager::IsEquiped(ModuleType modType) const {
    return FindEquipped(modType) != nullptr;
}

BaseModule* ModulesManager::FindEquipped(ModuleType modType) const {
    if (modType == ModuleType::NONE) return nullptr;
    for (auto& r : _modulesEquipped)
        if (BaseModule* m = r.get(); m && m->Type == modType) return m;
    return nullptr;
}

bool ModulesManager::IsSlotEmpty(int slotIndex) const {
    eng::Object* slot = Slot(slotIndex);
    // A missing slot reads as empty, so callers that need a real one must test Slot() themselves.
    if (!slot) return true;
    for (auto& child : slot->children())
        if (EquippedUnder(*child)) return false;
    return true;
}

int ModulesManager::GetEmptyIndex() const {
    for (int i = 0; i < NbSlots(); ++i)
        if (IsSlotEmpty(i)) return i;
    return -1;
}

eng::Object* ModulesManager::GetEmptySlot() const {
    // With every slot taken the index is -1, which Slot turns into null.
    return Slot(GetEmptyIndex());
}

void ModulesManager::Reset() {
    for (auto& slot : _slots)
        if (eng::Object* s = slot.get())
            for (auto& child : s->children()) world().Destroy(child.get());
    // Emptying the list makes the slots read as empty at once, so a LoadSave can follow directly.
    _modulesEquipped.clear();
    ShowSlots(true);
}

ModulesManager::ModuleManagerSave ModulesManager::GetSave() const {
    // Starts with NONE in each place, so an empty or missing slot still has its entry and the
    // index in the list stays the slot's index.
    std::vector<ModuleType> list(_slots.size(), ModuleType::NONE);
    for (int i = 0; i < NbSlots(); ++i) {
        eng::Object* slot = Slot(i);
        if (!slot) continue;
        for (auto& child : slot->children())
            if (BaseModule* m = EquippedUnder(*child)) {
                list[size_t(i)] = m->Type;
                break;
            }
    }
    return {std::move(list)};
}

void ModulesManager::LoadSave(const ModuleManagerSave& saveData) {
    // Nothing is cleared here: loading adds to what the slots already hold, so call Reset first
    // for a fresh start.
    if (!saveData.modEquiped || saveData.modEquiped->empty()) return;
    const std::vector<ModuleType>& list = *saveData.modEquiped;
    // The game writes one entry per slot; an edited record may hold millions,
    // and each would cost a line at launch and at every respawn.
    if (list.size() > kMaxStoredEntries)
        world().log().Error("[ModulesManager] Stored record holds " + std::to_string(list.size()) +
                            " entries; only the first " + std::to_string(kMaxStoredEntries) +
                            " are read");
    for (size_t i = 0; i < list.size() && i < kMaxStoredEntries; ++i) {
        const ModuleType m = list[i];
        if (!IsKnownModuleValue(int(m))) {
            world().log().Error("[ModulesManager] Stored module kind " + std::to_string(int(m)) +
                                " is unknown; dropped");
            continue;
        }
        // Entries do not keep their slot: with empty slots, a saved [-1, 3] puts kind 3 into slot
        // 0. A kind listed twice is refused the second time by Equip, with a warning.
        if (m != ModuleType::NONE) Equip(m);
    }
}
