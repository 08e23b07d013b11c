/*
 * Counts kills reported by the world's QuestFeed and completes when the count reaches nbToKill.
 * Activation subscribes, and each matching kill raises the counter, then onUpdate, then the
 * completion check. Completing deactivates the objective, which ends the listening until it is
 * activated again.
 */
#include "quests/objective_kill_int_entity_id.h"

#include "combat/so_entity_names.h"
#include "core/utils/saturating.h"
#include "quests/quest_feed.h"
#include "quests/quest_objective_types.h"
#include "scene/world.h"

void ObjectiveKillIntEntityID::Activate() {
    BaseQuestObjective::Activate();
    // Even when complete: a re-activated objective keeps counting.
    Listen();
}

void ObjectiveKillIntEntityID::Listen() {
    // A non-zero id means already subscribed, so repeated activation does not count a kill twice.
    if (_killListener || !world()) return;
    _killListener =
        QuestFeed::Of(*world()).onKill.AddListener([this](EEntityID id) { OnKill(id); });
}

void ObjectiveKillIntEntityID::StopListening() {
    if (!_killListener || !world()) return;
    QuestFeed::Of(*world()).onKill.RemoveListener(_killListener);
    _killListener = 0;
}

void ObjectiveKillIntEntityID::OnKill(EEntityID id) {
    // An unset target is NONE too, so without the first test a NONE report would match it.
    if (id == EEntityID::NONE || id != targetID) return;
    totalKilled = SaturatingAdd(totalKilled, 1);
    onUpdate.Invoke(*this);
    VerifyIsComplete();
}

void ObjectiveKillIntEntityID::VerifyIsComplete() {
    // The isComplete test keeps onComplete from repeating. With nbToKill 2, the kill that makes
    // totalKilled 2 completes, and a later third kill only counts.
    if (!isComplete && totalKilled >= nbToKill) Complete();
}

void ObjectiveKillIntEntityID::LoadData(const nlohmann::json& stored) {
    BaseQuestObjective::LoadData(stored);
    totalKilled = StoredCounter(stored, kCounter);
}

nlohmann::ordered_json ObjectiveKillIntEntityID::SaveData() const {
    // Built here rather than from the base result, so the counter sits between "$type" and
    // "isComplete" in the ordered output.
    nlohmann::ordered_json j;
    j["$type"] = StoredTypeName();
    j[kCounter] = totalKilled;
    j["isComplete"] = isComplete;
    return j;
}

std::string ObjectiveKillIntEntityID::GetObjectiveProgressionText() const {
    std::string name;
    if (world())
        if (auto names = SO_EntityNames::GetInstance(*world()))
            if (auto it = names->names.find(targetID); it != names->names.end()) name = it->second;
    // The plural follows the target, not the count: a target of 5 with 1 killed ends in "s 1/5".
    return "Kill " + name + (nbToKill > 1 ? "s" : "") + " " + std::to_string(totalKilled) + "/" +
           std::to_string(nbToKill);
}

void ObjectiveKillIntEntityID::ResetValues() {
    BaseQuestObjective::ResetValues();
    totalKilled = 0;
}

std::string ObjectiveKillIntEntityID::StoredTypeName() const {
    return std::string(QuestObjectiveTypes::kKill);
}
