/*
 * Passes deaths and pickups on to the world's QuestFeed and lends that feed the functions that add
 * and remove searched pickable IDs. A filled openSearch marks the feed as linked, and _linked
 * marks the link that filled it.
 */
#include "interaction/quest_feed_link.h"

#include "combat/damageable.h"
#include "combat/e_entity_id.h"
#include "economy/manager_pickables.h"
#include "economy/pickable.h"
#include "quests/quest_feed.h"
#include "scene/world.h"

void QuestFeedLink::Awake() {
    KSBehaviour::Awake();
    QuestFeed& feed = QuestFeed::Of(world());
    // One link per world: a second one would count every kill twice.
    if (feed.openSearch) return;
    _linked = true;
    eng::World* w = &world();
    feed.openSearch = [w](PickableID id) { ManagerPickables::AddSearchedID(*w, id); };
    feed.closeSearch = [w](PickableID id) { ManagerPickables::RemoveSearchedID(*w, id); };
    Damageable::OnDeathGlobal().AddListener([this](Damageable& d) { OnDeath(d); }, this);
    Pickable::OnAnyPickup().AddListener(
        [w](PickableID id) { QuestFeed::Of(*w).onPickup.Invoke(id); }, this);
}

void QuestFeedLink::OnDeath(Damageable& dead) {
    // The death event is shared by all worlds, so deaths from another one are dropped here.
    if (&dead.world() != &world()) return;
    // The ID may sit on the damageable itself or on another component of its object; the first one
    // found is used.
    const IEntityWithID* withId = dynamic_cast<const IEntityWithID*>(&dead);
    if (!withId)
        for (auto& c : dead.gameObject().components())
            if ((withId = dynamic_cast<const IEntityWithID*>(c.get()))) break;
    if (withId && withId->ID() != EEntityID::NONE)
        QuestFeed::Of(world()).onKill.Invoke(withId->ID());
}

void QuestFeedLink::OnDestroy() {
    KSBehaviour::OnDestroy();
    // A link turned away in Awake must not clear the functions the active link installed.
    if (!_linked) return;
    Damageable::OnDeathGlobal().RemoveListener(this);
    Pickable::OnAnyPickup().RemoveListener(this);
    if (QuestFeed* feed = world().Get<QuestFeed>()) {
        feed->openSearch = nullptr;
        feed->closeSearch = nullptr;
    }
}
