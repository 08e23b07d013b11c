#include "quests/base_quest_objective.h"

#include "scene/world.h"

void BaseQuestObjective::Activate() {
    VerifyIsComplete();
    if (!isActive && !isComplete) isActive = true;
}

void BaseQuestObjective::Deactivate() {
    isActive = false;
    StopListening();
}

void BaseQuestObjective::LoadData(const nlohmann::json& stored) {
    if (auto it = stored.find("isComplete"); it != stored.end() && it->is_boolean())
        isComplete = it->get<bool>();
}

nlohmann::ordered_json BaseQuestObjective::SaveData() const {
    nlohmann::ordered_json j;
    if (std::string t = StoredTypeName(); !t.empty()) j["$type"] = t;
    j["isComplete"] = isComplete;
    return j;
}

void BaseQuestObjective::Complete() {
    isComplete = true;
    Deactivate();
    Log(type().name + " Completed !");
    onComplete.Invoke(*this);
}

void BaseQuestObjective::ResetValues() {
    Deactivate();
    isComplete = false;
}

void BaseQuestObjective::Log(const std::string& line) const {
    if (_world) _world->log().Info(line);
}
