// Quest: a data asset with a title, a description, objectives and rewards.
// The inventory binds it to its world and activates it; it completes when
// its last objective does and pays its rewards once, when claimed. Its
// progress lives in the data folder's file "Quest_" + guid.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/engine_serialized_dictionary.h"
#include "core/so_registry.h"
#include "events/event.h"
#include "quests/e_reward.h"
#include "quests/objective_list_field.h"

namespace eng {
class World;
}

class Quest : public ResettableAsset {
    ENG_TYPE(Quest, ResettableAsset)
  public:
    static constexpr const char* FILE_PREFIX = "Quest_";

    std::string guid;
    std::string Title;
    std::string Description;
    bool isComplete = false;
    bool isClaimed = false;
    bool isActive = false;
    QuestObjectiveList objectives;
    EngineSerializedDictionary<EReward, int> rewards;

    eng::Event<Quest&> onComplete;
    eng::Event<Quest&> onClaimReward;
    eng::Event<Quest&> onActivate;
    // Every completed quest of the whole game.
    static eng::Event<Quest&>& onAnyQuestComplete();

    const std::string& GUID() const { return guid; }
    bool HasFile() const override { return true; }
    std::string FileKey() const override { return guid; }

    // The world it counts, pays and saves in (the inventory binds it).
    void Bind(eng::World& world);
    eng::World* world() const { return _world; }

    void OnLoaded() override { isActive = false; }

    void Activate();
    void Deactivate() { isActive = false; }
    bool IsValidConditionToActivate() const { return !isActive && !isClaimed; }
    virtual void VerifyIsComplete();
    virtual void Complete();
    void ResetDatas() override;

    // The claim: pays the rewards of a complete quest not yet claimed, marks
    // it claimed, and writes its file and the store at once. Anything else
    // is logged and pays nothing.
    void GetRewards();
    // The Nuts reward, none when the quest has no such entry.
    std::optional<int> NutsReward() const;

    // Writes "Quest_" + guid; false (logged) without a world, with a guid
    // that is not a valid file key or when the write fails.
    bool Save() const;
    // Reads the file back; missing, or not parsing (logged and kept aside as
    // ".corrupt"), it starts fresh.
    void LoadSave();
    // False (with `error`) when `json` is not a quest file; nothing changes then.
    bool LoadValuesFromJson(const std::string& json, std::string* error);
    void ResetValuesToDefault();
    void OnOneObjectiveCompleted(BaseQuestObjective& objective);

    // The file's path; empty without a world or a store.
    std::filesystem::path File() const;

    static void Reflect(eng::Fields<Quest>& f) {
        f("guid", &Quest::guid)("Title", &Quest::Title)("Description", &Quest::Description);
        f("objectives", &Quest::objectives)("rewards", &Quest::rewards);
    }

  private:
    void Log(const std::string& line) const;
    eng::World* _world = nullptr;
};
