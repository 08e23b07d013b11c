/*
 * Finds the world's QuestFeed, adding one when absent so that later callers share it.
 */
#include "quests/quest_feed.h"

#include <memory>

#include "scene/world.h"

QuestFeed& QuestFeed::Of(eng::World& world) {
    if (QuestFeed* f = world.Get<QuestFeed>()) return *f;
    return world.Add(std::make_shared<QuestFeed>());
}
