/*
 * Carries the shared life of an objective: activation, completion, reset and its stored form.
 * Subclasses supply the counter and the check that calls Complete.
 */
#include "quests/base_quest_objective.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "scene/world.h"

void BaseQuestObjective::Activate() {
    // Checked first, so a loaded counter already at its target completes here and isActive stays
    // false.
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

int BaseQuestObjective::StoredCounter(const nlohmann::json& stored, const char* key) {
    auto it = stored.find(key);
    if (it == stored.end() || !it->is_number_integer()) return 0;
    // Read as unsigned because a value beyond the int64 range would turn negative and clamp to 0.
    // 3000000000 becomes 2147483647, while -5 takes the signed path below and becomes 0.
    if (it->is_number_unsigned())
        return int(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT_MAX));
    return int(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, INT_MAX));
}

nlohmann::ordered_json BaseQuestObjective::SaveData() const {
    nlohmann::ordered_json j;
    if (std::string t = StoredTypeName(); !t.empty()) j["$type"] = t;
    j["isComplete"] = isComplete;
    return j;
}

void BaseQuestObjective::Complete() {
    // Set before onComplete is raised, so listeners see a finished, inactive objective.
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
