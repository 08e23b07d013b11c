// DataManager: the game's save data (level, nuts, name, character, unlocks,
// equipped skills) over the store, with currency and unlock events.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "core/a_data_manager.h"
#include "core/execution_order.h"
#include "events/event.h"
#include "modules/module_type.h"
#include "skills/e_skill.h"

class DataManager : public ADataManager {
    ENG_TYPE(DataManager, ADataManager)
  public:
    DataManager() : ADataManager("", 1) {}
    int executionOrder() const override { return ExecutionOrder::kDataManager; }

    static constexpr const char* PLAYER_MODULES = "PLAYER_MODULES";
    static constexpr const char* PSEUDO = "PSEUDO";
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* NUMCHARACTER = "NUMCHARACTER";
    static constexpr const char* CURRENCYSOFT = "CURRENCYSOFT";
    static constexpr const char* SKILLMANAGER = "SKILLMANAGER";
    static constexpr int DEFAULT_LEVEL = 1;
    // The quest files of the data folder, the only files DeleteSaveFiles removes.
    static constexpr const char* QUEST_INVENTORY_FILE = "QuestInventory";
    static constexpr const char* QUEST_FILE_PREFIX = "Quest_";

    eng::Event<> onSave;
    eng::Event<int> OnAddCurrencySoft;
    eng::Event<int> OnRemoveCurrencySoft;
    eng::Event<int> OnSetCurrencySoftCount;
    eng::Event<ESkill> OnUnlockSkill;
    eng::Event<ModuleType> OnUnlockModule;
    // After DeleteSaveFiles: holders of what those files kept drop it too.
    eng::Event<> OnDeleteSaveFiles;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void Save() { onSave.Invoke(); }
    std::string GetPseudo() const { return GetString(PSEUDO, "Player"); }
    void SetPseudo(const std::string& p) { SetString(PSEUDO, p); }
    // Counted from 1: a smaller stored value (edited, or from elsewhere) reads as 1.
    int GetLevel() const { return std::max(DEFAULT_LEVEL, GetInt(LEVEL, DEFAULT_LEVEL)); }
    int NextLevel();
    int PrevLevel();
    int GetNumCharacter() const { return GetInt(NUMCHARACTER, -1); }
    void SetNumCharacter(int n) { SetInt(NUMCHARACTER, n); }
    void UnlockNumCharacter(int n) { SetInt(std::string(NUMCHARACTER) + std::to_string(n), 1); }
    bool IsUnlockNumCharacter(int n);
    int GetCurrencySoftCount() const { return GetInt(CURRENCYSOFT, 0); }
    void SetCurrencySoftCount(int newCount);
    void AddCurrencySoft(int nb);
    void RemoveCurrencySoft(int nb);
    void UnlockSkill(ESkill skill);
    bool IsUnlockSkill(ESkill skill) const { return GetBool(EnumName(skill), false); }
    void UnlockModule(ModuleType type);
    bool IsUnlockedModule(ModuleType type) const {
        return GetBool("mod_" + std::string(EnumName(type)), false);
    }

    // Stores the equipped skills by slot (the player hands them in on each save).
    void SaveSkillManager(std::vector<ESkill> slots);
    // The equipped skills by slot, or nothing when none were ever stored.
    std::optional<std::vector<ESkill>> GetSkillManagerSave() const;
    void LoadModulesDatas();
    void DeleteSaveFiles();
};
