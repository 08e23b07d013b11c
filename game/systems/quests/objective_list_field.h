// How a quest's objectives read from content: a list of
// {"type": "ObjectiveKillIntEntityID" | "ObjectivePickup", "fields": {...}},
// each kind's fields declared by its own Reflect.
#pragma once

#include <memory>
#include <vector>

#include "quests/base_quest_objective.h"
#include "reflect/reflect.h"

using QuestObjectiveList = std::vector<std::shared_ptr<BaseQuestObjective>>;

namespace eng {
template <>
struct FieldTraits<QuestObjectiveList> {
    static void Load(QuestObjectiveList& v, const json& j, LoadContext& ctx);
    static void Copy(const QuestObjectiveList& src, QuestObjectiveList& dst, CloneContext&) {
        dst = src;
    }
    static json Dump(const QuestObjectiveList& v);
};
}  // namespace eng
