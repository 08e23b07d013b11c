// The player's skill slots: the saved list, the module record, and the
// shop's two special shots.
#include "core/data_manager.h"
#include "player/player_tps.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"

// No manager gives nullopt and not an empty list, because SaveSkillSlots would write an empty list
// over the stored skills.
std::optional<std::vector<ESkill>> PlayerTPS::SkillSlotsForSave() const {
    SkillManager* s = skillManager();
    if (!s) return std::nullopt;
    return s->GetSave();
}

void PlayerTPS::SaveSkillSlots() {
    DataManager* dm = dataManager();
    if (!dm) return;
    DebugLog("[PlayerSkillManager] Saving ...");
    if (auto slots = SkillSlotsForSave()) dm->SaveSkillManager(std::move(*slots));
    DebugLog("[PlayerSkillManager] Save done !");
}

// Does nothing when the manager or the skill's data is absent, and does not tell the caller.
void PlayerTPS::EquipSkillOf(ESkill skill, int slot) {
    SkillManager* s = skillManager();
    SO_Skill* so = ManagerSkillData::GetSkillSO(world(), skill);
    if (s && so) s->EquipSkill(so, slot);
}

// Without a data manager or a stored record the slots stay as they are.
void PlayerTPS::LoadSkillSave() {
    DataManager* dm = dataManager();
    auto saved = dm ? dm->GetSkillManagerSave() : std::nullopt;
    if (!saved) return;
    // The game writes one entry per slot; an edited record may hold millions,
    // each costing a line at every launch.
    if (saved->size() > SkillManager::kMaxStoredEntries)
        world().log().Error("[PlayerSkillManager] Stored record holds " +
                            std::to_string(saved->size()) + " entries; only the first " +
                            std::to_string(SkillManager::kMaxStoredEntries) + " are read");
    // The position in the list is the slot number: a record of three entries with NONE in the
    // middle fills slots 0 and 2 and leaves slot 1 untouched.
    for (size_t i = 0; i < saved->size() && i < SkillManager::kMaxStoredEntries; ++i)
        if ((*saved)[i] != ESkill::NONE) EquipSkillOf((*saved)[i], int(i));
}

// Gives a default record without a data manager; with one but nothing stored, the record is read
// from an empty JSON object.
ModulesManager::ModuleManagerSave PlayerTPS::GetModuleManagerSave() const {
    DataManager* dm = dataManager();
    if (!dm) return {};
    return dm->GetObject<ModulesManager::ModuleManagerSave>(DataManager::PLAYER_MODULES, "{}");
}

// The slot and type of the equip are ignored, since the whole present record is written each time.
void PlayerTPS::SaveModulesManager(int, ModuleType) {
    ModulesManager* m = modulesManager();
    DataManager* dm = dataManager();
    if (!m || !dm) return;
    const ModulesManager::ModuleManagerSave save = m->GetSave();
    dm->SetObject(DataManager::PLAYER_MODULES, save);
    DebugLog("Saved module Manager : " + eng::ToCompactJson(save));
}

// The data is looked up here first because EquipSkillOf fails silently; without it the event would
// announce a skill that has no data to equip.
void PlayerTPS::EquipSkill_DoubleShot() {
    if (!ManagerSkillData::GetSkillSO(world(), ESkill::PlasmaShoots)) return;
    EquipSkillOf(ESkill::PlasmaShoots, 0);
    OnEquip_DoublePurple.Invoke();
}

void PlayerTPS::EquipSkill_MonumentalShot() {
    if (!ManagerSkillData::GetSkillSO(world(), ESkill::ChargedExplosiveShot)) return;
    EquipSkillOf(ESkill::ChargedExplosiveShot, 1);
    OnEquip_Monumental.Invoke();
}

// The stored flag makes this a single grant: a later call returns before the equip and leaves slot
// 0 as the player has set it since. OnEquip_DoublePurple is not raised here.
void PlayerTPS::Unlock_DoublePurple() {
    DataManager* dm = dataManager();
    if (!dm || dm->GetBool(DOUBLEPURPLE, false)) return;
    EquipSkillOf(ESkill::PlasmaShoots, 0);
    dm->SetBool(DOUBLEPURPLE, true);
}

// Reads as locked while there is no data manager.
bool PlayerTPS::IsUnlocked_DoublePurple() const {
    DataManager* dm = dataManager();
    return dm && dm->GetBool(DOUBLEPURPLE, false);
}

// Works once per stored flag, like Unlock_DoublePurple. Without a data manager nothing is equipped
// either, as the grant could not be recorded.
void PlayerTPS::Unlock_MonumentalShot() {
    DataManager* dm = dataManager();
    if (!dm || dm->GetBool(MONUMENTAL_SHOT, false)) return;
    EquipSkillOf(ESkill::ChargedExplosiveShot, 2);
    dm->SetBool(MONUMENTAL_SHOT, true);
}

bool PlayerTPS::IsUnlocked_MonumentalShot() const {
    DataManager* dm = dataManager();
    return dm && dm->GetBool(MONUMENTAL_SHOT, false);
}
