/*
 * Keeps one object's entry in the target lock's list of candidates. Update retries until a manager
 * exists, then hasInit ends the attempts.
 */
#include "camera/target_lock/entity_targetable_tps.h"

#include "camera/target_lock/target_lock_manager.h"
#include "scene/object.h"

eng::Transform* EntityTargetableTPS::AimAnchor() const {
    eng::Object* a = _aimAnchor.get();
    return a ? &a->transform() : nullptr;
}

void EntityTargetableTPS::AddPotentialTarget() {
    hasInit = true;
    if (TargetLockManager* m = TargetLockManager::Instance(world())) m->AddToPotentielTargets(this);
}

// Sets hasInit even though nothing was added: otherwise the first Update would put a deliberately
// hidden target back on the list.
void EntityTargetableTPS::RemovePotentialTarget() {
    hasInit = true;
    if (TargetLockManager* m = TargetLockManager::Instance(world())) m->RemovePotentialTarget(this);
}

void EntityTargetableTPS::Update() {
    if (hasInit) return;
    // A scene without a target lock yet: try again next frame.
    TargetLockManager* m = TargetLockManager::Instance(world());
    if (!m) return;
    hasInit = true;
    m->AddToPotentielTargets(this);
}

void EntityTargetableTPS::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (TargetLockManager* m = TargetLockManager::Instance(world())) m->RemovePotentialTarget(this);
}
