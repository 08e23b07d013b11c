// QuestFeed: what quest objectives hear of the game, per world: each kill by
// the kind of what died, each pickup by its kind, and where a pickup
// objective opens and closes the search for its kind. The floors that know
// deaths and pickups fill it (interaction/quest_feed_link.h), so the quest
// model includes neither.
#pragma once

#include <functional>

#include "combat/e_entity_id.h"
#include "economy/pickable_id.h"
#include "events/event.h"

namespace eng {
class World;
}

class QuestFeed {
  public:
    // The world's feed, made on first use.
    static QuestFeed& Of(eng::World& world);

    // Deaths of things without an entity kind are not raised.
    eng::Event<EEntityID> onKill;
    eng::Event<PickableID> onPickup;

    // Set by the link; without one a search opens nothing.
    std::function<void(PickableID)> openSearch;
    std::function<void(PickableID)> closeSearch;

    void OpenSearch(PickableID id) const {
        if (openSearch) openSearch(id);
    }
    void CloseSearch(PickableID id) const {
        if (closeSearch) closeSearch(id);
    }
};
