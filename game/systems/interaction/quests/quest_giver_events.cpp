/*
 * Looks up the world's shared set of quest giver events, adding it when absent.
 */
#include "interaction/quests/quest_giver_events.h"

#include <memory>

#include "scene/world.h"

QuestGiverEvents& QuestGiverEvents::Of(eng::World& world) {
    if (QuestGiverEvents* e = world.Get<QuestGiverEvents>()) return *e;
    return world.Add(std::make_shared<QuestGiverEvents>());
}
