#include "player/locked_target.h"

#include "camera/target_lock/target_lock_manager.h"

Damageable* LockedTargetDamageable(eng::World&) {
    TargetLockManager* lock = TargetLockManager::Instance();
    return lock ? TargetDamageable(lock->target()) : nullptr;
}
