/*
 * Follows the target lock to the damageable of its target, or gives null without a lock manager.
 */
#include "player/locked_target.h"

#include "camera/target_lock/target_lock_manager.h"

Damageable* LockedTargetDamageable(eng::World& world) {
    TargetLockManager* lock = TargetLockManager::Instance(world);
    return lock ? TargetDamageable(lock->target()) : nullptr;
}
