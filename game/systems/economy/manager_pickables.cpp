/*
 * Open searches are counted per kind in the world's registry, and two events announce the changes.
 * The static calls find the registry through the world and do nothing when there is none.
 */
#include "economy/manager_pickables.h"

#include "scene/world.h"

ManagerPickables* ManagerPickables::Instance(const eng::World& world) {
    return world.singletons().Get<ManagerPickables>();
}

eng::Event<PickableID>& ManagerPickables::OnAddSearchID() {
    // Static, so one event serves all worlds and outlives any single registry; OnDestroy therefore
    // clears the listeners.
    static eng::Event<PickableID> e;
    return e;
}

eng::Event<PickableID>& ManagerPickables::OnRemoveSearchID() {
    static eng::Event<PickableID> e;
    return e;
}

void ManagerPickables::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
}

void ManagerPickables::OnDestroy() {
    KSBehaviour::OnDestroy();
    OnAddSearchID().RemoveAllListeners();
    OnRemoveSearchID().RemoveAllListeners();
}

void ManagerPickables::AddSearchedID(const eng::World& world, PickableID id) {
    ManagerPickables* m = Instance(world);
    if (!m) return;
    m->_itemSearched[id] += 1;
    OnAddSearchID().Invoke(id);
}

void ManagerPickables::RemoveSearchedID(const eng::World& world, PickableID id) {
    ManagerPickables* m = Instance(world);
    if (!m) return;
    auto it = m->_itemSearched.find(id);
    // A removal without a matching add is ignored, so counts cannot go negative.
    if (it == m->_itemSearched.end()) return;
    if (--it->second > 0) return;
    // Erased, not left at 0, because IsIDSearched tests for the key; listeners of the event below
    // already find the search closed.
    m->_itemSearched.erase(it);
    OnRemoveSearchID().Invoke(id);
}

bool ManagerPickables::IsIDSearched(const eng::World& world, PickableID id) {
    ManagerPickables* m = Instance(world);
    return m && m->_itemSearched.contains(id);
}
