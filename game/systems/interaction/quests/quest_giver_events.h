// The quest givers' calls to their panel, per world: the player came near a
// giver with a quest to offer, or left a giver's zone.
#pragma once

#include "events/event.h"

namespace eng {
class World;
}
class Quest;

class QuestGiverEvents {
  public:
    // The world's events, made on first use.
    static QuestGiverEvents& Of(eng::World& world);

    eng::Event<Quest&> onNearQuestGiver;
    eng::Event<> onFarFromQuestGiver;
};
