/*
 * Looks up a target's Damageable and implements the handle, which watches lifetime only for
 * targets that are also eng::Shared.
 */
#include "camera/target_lock/i_target_lockable.h"

#include "combat/damageable.h"
#include "scene/object.h"

Damageable* TargetDamageable(const ITargetLockable* target) {
    eng::Object* o = target ? target->lockableObject() : nullptr;
    return o ? o->GetComponent<Damageable>() : nullptr;
}

LockableRef::LockableRef(ITargetLockable* target) : p_(target) {
    if (auto* s = dynamic_cast<const eng::Shared*>(target)) {
        life_ = s->weak_from_this();
        tracked_ = true;
    }
}

// An untracked target, null included, comes back as the stored pointer.
ITargetLockable* LockableRef::get() const {
    if (tracked_ && life_.expired()) return nullptr;
    return p_;
}
