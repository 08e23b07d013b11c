// ObjectivePickup: pick up `_nbToPickup` searchable objects of the kind
// `_pickableID`. While incomplete it keeps its kind searched (so those
// objects light up and can be taken); complete, it lets the search go.
#pragma once

#include "economy/pickable_id.h"
#include "quests/base_quest_objective.h"

class ObjectivePickup : public BaseQuestObjective {
    ENG_TYPE(ObjectivePickup, BaseQuestObjective)
  public:
    static constexpr const char* kCounter = "_totalPickedUp";

    int _nbToPickup = 1;
    PickableID _pickableID = PickableID::NONE;
    int _totalPickedUp = 0;

    // True while this objective holds one search of its kind open.
    bool searching() const { return _searching; }

    void Activate() override;
    void Deactivate() override;
    void LoadData(const nlohmann::json& stored) override;
    nlohmann::ordered_json SaveData() const override;
    std::string GetObjectiveProgressionText() const override;
    void VerifyIsComplete() override;
    void ResetValues() override;
    std::string StoredTypeName() const override;

    void OnAnyPickup(PickableID id);

    static void Reflect(eng::Fields<ObjectivePickup>& f) {
        f("_nbToPickup", &ObjectivePickup::_nbToPickup)(
            "_pickableID", &ObjectivePickup::_pickableID)("_totalPickedUp",
                                                          &ObjectivePickup::_totalPickedUp);
    }

  protected:
    void Listen() override;
    void StopListening() override;

  private:
    eng::ListenerId _pickupListener = 0;
    bool _searching = false;
};
