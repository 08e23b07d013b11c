/*
 * Gathers the lockable components under this object in Awake, so that the shared list is already
 * filled when Start passes it to the manager.
 */
#include "camera/target_lock/example_targetable_entity_manager.h"

#include "scene/object.h"

void ExampleTargetableEntityManager::Awake() {
    KSBehaviour::Awake();
    _listTargetables->clear();
    for (ITargetLockable* t : gameObject().GetComponentsInChildren<ITargetLockable>())
        _listTargetables->emplace_back(t);
}

void ExampleTargetableEntityManager::Start() {
    if (TargetLockManager* m = TargetLockManager::Instance(world()))
        m->SetListPotentialTargets(_listTargetables, false);
}
