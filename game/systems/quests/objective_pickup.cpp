#include "quests/objective_pickup.h"

#include "core/utils/saturating.h"
#include "quests/quest_feed.h"
#include "quests/quest_objective_types.h"
#include "scene/world.h"

void ObjectivePickup::Activate() {
    // The search opens before the completion check, whose completion closes
    // it again; a complete objective opens none, so the count per kind stays
    // balanced however often it is activated.
    if (!isComplete && !_searching && world()) {
        _searching = true;
        QuestFeed::Of(*world()).OpenSearch(_pickableID);
    }
    Listen();
    BaseQuestObjective::Activate();
    // Completed just now (its Deactivate stopped the listening): it still
    // counts on, as a re-activated complete objective does.
    Listen();
}

void ObjectivePickup::Deactivate() {
    BaseQuestObjective::Deactivate();
    if (_searching && world()) QuestFeed::Of(*world()).CloseSearch(_pickableID);
    _searching = false;
}

void ObjectivePickup::Listen() {
    if (_pickupListener || !world()) return;
    _pickupListener =
        QuestFeed::Of(*world()).onPickup.AddListener([this](PickableID id) { OnAnyPickup(id); });
}

void ObjectivePickup::StopListening() {
    if (!_pickupListener || !world()) return;
    QuestFeed::Of(*world()).onPickup.RemoveListener(_pickupListener);
    _pickupListener = 0;
}

void ObjectivePickup::OnAnyPickup(PickableID id) {
    if (id != _pickableID) return;
    _totalPickedUp = SaturatingAdd(_totalPickedUp, 1);
    onUpdate.Invoke(*this);
    VerifyIsComplete();
}

void ObjectivePickup::VerifyIsComplete() {
    if (!isComplete && _totalPickedUp >= _nbToPickup) Complete();
}

void ObjectivePickup::LoadData(const nlohmann::json& stored) {
    BaseQuestObjective::LoadData(stored);
    _totalPickedUp = StoredCounter(stored, kCounter);
}

nlohmann::ordered_json ObjectivePickup::SaveData() const {
    nlohmann::ordered_json j;
    j["$type"] = StoredTypeName();
    j[kCounter] = _totalPickedUp;
    j["isComplete"] = isComplete;
    return j;
}

std::string ObjectivePickup::GetObjectiveProgressionText() const {
    return "Pickup " + std::string(EnumName(_pickableID)) + (_nbToPickup > 1 ? "s" : "") + " " +
           std::to_string(_totalPickedUp) + "/" + std::to_string(_nbToPickup);
}

void ObjectivePickup::ResetValues() {
    BaseQuestObjective::ResetValues();
    _totalPickedUp = 0;
}

std::string ObjectivePickup::StoredTypeName() const {
    return std::string(QuestObjectiveTypes::kPickup);
}
