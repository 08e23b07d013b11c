// ObjectiveKillIntEntityID: kill `nbToKill` things of the kind `targetID`.
// Counts every reported kill of that kind while it listens, past its target too.
#pragma once

#include "combat/e_entity_id.h"
#include "quests/base_quest_objective.h"

// The target and the amount come from content, while the count also travels through the save data.
// LoadData only restores values; a count already at its target is acted on at the next Activate.
class ObjectiveKillIntEntityID : public BaseQuestObjective {
    ENG_TYPE(ObjectiveKillIntEntityID, BaseQuestObjective)
  public:
    static constexpr const char* kCounter = "totalKilled";

    // Zero or less is met by a count of 0, so the objective completes as soon as it is activated.
    int nbToKill = 1;
    EEntityID targetID = EEntityID::NONE;
    // Grows through SaturatingAdd and is set back to 0 by ResetValues.
    int totalKilled = 0;

    void Activate() override;
    void LoadData(const nlohmann::json& stored) override;
    nlohmann::ordered_json SaveData() const override;
    std::string GetObjectiveProgressionText() const override;
    void VerifyIsComplete() override;
    void ResetValues() override;
    std::string StoredTypeName() const override;

    void OnKill(EEntityID id);

    static void Reflect(eng::Fields<ObjectiveKillIntEntityID>& f) {
        f("nbToKill", &ObjectiveKillIntEntityID::nbToKill)("targetID",
                                                           &ObjectiveKillIntEntityID::targetID)(
            "totalKilled", &ObjectiveKillIntEntityID::totalKilled);
    }

  protected:
    void Listen() override;
    void StopListening() override;

  private:
    // Id of the onKill subscription, 0 when there is none; StopListening needs it to unsubscribe.
    eng::ListenerId _killListener = 0;
};
