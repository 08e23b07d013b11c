/*
 * Reads and writes the player's progress through the key-value setters of the base class, and
 * tells the rest of the game about changes through events. Currency and unlock changes are written
 * before their event is raised, so a listener that reads the value back sees the new one. Quest
 * progress sits in separate files beside the store's file, and only DeleteSaveFiles here deals
 * with those.
 */
#include "core/data_manager.h"

#include <filesystem>

#include "core/so_registry.h"
#include "core/utils/saturating.h"
#include "modules/so_suit_module_data.h"
#include "skills/skill_manager_save.h"
#include "store/data_folder.h"
#include "store/store.h"

void DataManager::Awake() {
    ADataManager::Awake();
    setDataManager(this);
    LoadModulesDatas();
}

void DataManager::OnApplicationPause(bool paused) {
    // Raised on entering the pause, not on coming back: a mobile system may end a paused app
    // without any quit call.
    if (paused) onSave.Invoke();
}

void DataManager::OnApplicationQuit() {
    onSave.Invoke();
    ADataManager::OnApplicationQuit();
}

int DataManager::NextLevel() {
    // GetLevel lifts a stored value below 1 to 1 first, so a stored -5 steps to 2, not to -4.
    int l = SaturatingAdd(GetLevel(), 1);
    SetInt(LEVEL, l);
    return l;
}

int DataManager::PrevLevel() {
    // At level 1 the step gives 0 and the max brings it back to 1, so the first level is the
    // floor.
    int l = std::max(DEFAULT_LEVEL, GetLevel() - 1);
    SetInt(LEVEL, l);
    return l;
}

bool DataManager::IsUnlockNumCharacter(int n) {
    // Character 0 is written as unlocked before every check, so it reads as unlocked even on a new
    // save. This makes the query a write, hence not const. For n = 3 the key is "NUMCHARACTER3",
    // apart from the bare key that GetNumCharacter reads.
    UnlockNumCharacter(0);
    return GetInt(std::string(NUMCHARACTER) + std::to_string(n), 0) == 1;
}

void DataManager::SetCurrencySoftCount(int newCount) {
    SetInt(CURRENCYSOFT, newCount);
    OnSetCurrencySoftCount.Invoke(newCount);
}

void DataManager::AddCurrencySoft(int nb) {
    // A negative amount changes nothing and raises nothing; zero passes and still raises both
    // events.
    if (nb < 0) {
        world().log().Error("Cant add negative value");
        return;
    }
    // Two events follow in order: with 10 held and 5 added, OnSetCurrencySoftCount gets the total
    // 15, then OnAddCurrencySoft gets the amount 5.
    SetCurrencySoftCount(SaturatingAdd(GetCurrencySoftCount(), nb));
    OnAddCurrencySoft.Invoke(nb);
}

void DataManager::RemoveCurrencySoft(int nb) {
    if (nb < 0) {
        world().log().Error("Cant remove negative value");
        return;
    }
    SetCurrencySoftCount(SaturatingSub(GetCurrencySoftCount(), nb));
    OnRemoveCurrencySoft.Invoke(nb);
}

void DataManager::UnlockSkill(ESkill skill) {
    SetBool(EnumName(skill), true);
    OnUnlockSkill.Invoke(skill);
}

void DataManager::UnlockModule(ModuleType type) {
    // The prefix keeps module keys apart from skill keys, which are bare enum names.
    // IsUnlockedModule builds the same key, so both must change together.
    SetBool("mod_" + std::string(EnumName(type)), true);
    OnUnlockModule.Invoke(type);
}

void DataManager::SaveSkillManager(std::vector<ESkill> slots) {
    SkillManagerSave save;
    save.skills = std::move(slots);
    SetObject(SKILLMANAGER, save);
}

std::optional<std::vector<ESkill>> DataManager::GetSkillManagerSave() const {
    return GetObject<SkillManagerSave>(SKILLMANAGER, "{}").skills;
}

void DataManager::LoadModulesDatas() {
    if (auto modules = SO_SuitModuleData::GetInstance(world())) modules->LoadAllModules(*this);
}

void DataManager::DeleteSaveFiles() {
    namespace fs = std::filesystem;
    // An exception ends the work where it stands: files already removed stay removed, while the
    // asset resets and the event are skipped.
    try {
        auto* kv = store();
        if (!kv) throw std::runtime_error("no store");
        // The data folder may be any folder the user named: only the game's
        // own quest files go, by their names (also those of quests that the
        // content no longer has).
        const fs::path folder = kv->file().parent_path();
        auto registry = SO_Registry::GetInstance(world());
        for (auto& f : eng::ListFiles(folder)) {
            const std::string n = f.filename().string();
            // rfind from position 0 can match only at the start, so "Quest_a" goes and "MyQuest_a"
            // stays.
            if (n != QUEST_INVENTORY_FILE && n.rfind(QUEST_FILE_PREFIX, 0) != 0) continue;
            world().log().Info("Deleting " + f.string() + " ...");
            fs::remove(f);
        }
        if (registry)
            for (auto& [key, asset] : registry->registry)
                if (auto* resettable = dynamic_cast<ResettableAsset*>(asset.get()))
                    resettable->ResetDatas();
        // Raised last, so listeners run once the files are gone and the assets are reset.
        OnDeleteSaveFiles.Invoke();
    } catch (const std::exception& e) {
        world().log().Error(std::string("Error while deleting save files: ") + e.what());
    }
}
