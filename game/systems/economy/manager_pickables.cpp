#include "economy/manager_pickables.h"

namespace {
eng::Ref<ManagerPickables>& InstanceSlot() {
    static eng::Ref<ManagerPickables> slot;
    return slot;
}
}  // namespace

ManagerPickables* ManagerPickables::Instance() {
    return InstanceSlot().get();
}

eng::Event<PickableID>& ManagerPickables::OnAddSearchID() {
    static eng::Event<PickableID> e;
    return e;
}

eng::Event<PickableID>& ManagerPickables::OnRemoveSearchID() {
    static eng::Event<PickableID> e;
    return e;
}

void ManagerPickables::Awake() {
    KSBehaviour::Awake();
    InstanceSlot() = eng::RefOf(this);
}

void ManagerPickables::OnDestroy() {
    KSBehaviour::OnDestroy();
    OnAddSearchID().RemoveAllListeners();
    OnRemoveSearchID().RemoveAllListeners();
    if (InstanceSlot().get() == this) InstanceSlot() = {};
}

void ManagerPickables::AddSearchedID(PickableID id) {
    ManagerPickables* m = Instance();
    if (!m) return;
    m->_itemSearched[id] += 1;
    OnAddSearchID().Invoke(id);
}

void ManagerPickables::RemoveSearchedID(PickableID id) {
    ManagerPickables* m = Instance();
    if (!m) return;
    auto it = m->_itemSearched.find(id);
    if (it == m->_itemSearched.end()) return;
    if (--it->second > 0) return;
    m->_itemSearched.erase(it);
    OnRemoveSearchID().Invoke(id);
}

bool ManagerPickables::IsIDSearched(PickableID id) {
    ManagerPickables* m = Instance();
    return m && m->_itemSearched.contains(id);
}
