#include "modules/modules_manager.h"

#include <algorithm>
#include <string>

#include "player/player_tps.h"

void to_json(nlohmann::json& j, const ModulesManager::ModuleManagerSave& s) {
    j = nlohmann::json::object();
    if (s.modEquiped) {
        nlohmann::json a = nlohmann::json::array();
        for (ModuleType m : *s.modEquiped) a.push_back(int(m));
        j["modEquiped"] = a;
    }
}

void from_json(const nlohmann::json& j, ModulesManager::ModuleManagerSave& s) {
    s.modEquiped.reset();
    if (!j.contains("modEquiped") || !j.at("modEquiped").is_array()) return;
    std::vector<ModuleType> list;
    for (auto& e : j.at("modEquiped")) list.push_back(ModuleType(e.get<int>()));
    s.modEquiped = std::move(list);
}

void ModulesManager::SetOwner(PlayerTPS* owner) {
    _owner = eng::RefOf(owner);
}

PlayerTPS* ModulesManager::owner() const {
    return _owner.get();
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
    if (IsEquiped(moduleType)) {
        world().log().Warning(
            "[ModulesManager] Cant equip multiple same module. (Can be changed if you will)");
        return false;
    }
    if (!IsSlotEmpty(index)) {
        world().log().Warning("[ModulesManager] The slot at index " + std::to_string(index) +
                              " is not empty.");
        return false;
    }
    // No module templates exist yet.
    world().log().Warning("[ModulesManager] Cant load module " + std::string(EnumName(moduleType)));
    return false;
}

bool ModulesManager::IsEquiped(ModuleType modType) const {
    return modType != ModuleType::NONE &&
           std::find(_equipped.begin(), _equipped.end(), modType) != _equipped.end();
}

bool ModulesManager::IsSlotEmpty(int slotIndex) const {
    return slotIndex < 0 || size_t(slotIndex) >= _equipped.size() ||
           _equipped[size_t(slotIndex)] == ModuleType::NONE;
}

int ModulesManager::GetEmptyIndex() const {
    for (int i = 0; i < NbSlots(); ++i)
        if (IsSlotEmpty(i)) return i;
    return -1;
}

void ModulesManager::Reset() {
    for (auto& slot : _slots)
        if (eng::Object* s = slot.get())
            for (auto& child : s->children()) world().Destroy(child.get());
    _equipped.assign(_slots.size(), ModuleType::NONE);
}

ModulesManager::ModuleManagerSave ModulesManager::GetSave() const {
    std::vector<ModuleType> list(_slots.size(), ModuleType::NONE);
    for (size_t i = 0; i < list.size() && i < _equipped.size(); ++i) list[i] = _equipped[i];
    return {std::move(list)};
}

void ModulesManager::LoadSave(const ModuleManagerSave& saveData) {
    if (!saveData.modEquiped || saveData.modEquiped->empty()) return;
    for (ModuleType m : *saveData.modEquiped)
        if (m != ModuleType::NONE) Equip(m);
}
