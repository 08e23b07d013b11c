// ManagerPickables: the registry of which kinds of searchable objects quests
// are looking for, with a count of open searches per kind. Objects of a kind
// light up when its first search opens and switch off when the last one ends.
#pragma once

#include <map>

#include "core/execution_order.h"
#include "core/ks_behaviour.h"
#include "economy/pickable_id.h"
#include "events/event.h"

class ManagerPickables : public KSBehaviour {
    ENG_TYPE(ManagerPickables, KSBehaviour)
  public:
    // Before any Pickable starts and any objective opens a search.
    int executionOrder() const override { return ExecutionOrder::kGame; }

    // The world's registry (the first to wake), nothing before it wakes.
    static ManagerPickables* Instance(const eng::World& world);
    static eng::Event<PickableID>& OnAddSearchID();
    static eng::Event<PickableID>& OnRemoveSearchID();

    // Raised on every call, also when the kind was already searched.
    static void AddSearchedID(const eng::World& world, PickableID id);
    // The event only when the last open search of the kind ends.
    static void RemoveSearchedID(const eng::World& world, PickableID id);
    static bool IsIDSearched(const eng::World& world, PickableID id);

    const std::map<PickableID, int>& itemSearched() const { return _itemSearched; }

    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<PickableID, int> _itemSearched;
};
