// ITargetLockable: anything the automatic aim may pick (enemies, barracks,
// boss parts): its scene object and the point aimed at. LockableRef is the
// weak handle the target lock keeps of one, so a destroyed thing reads none.
#pragma once

#include <memory>

namespace eng {
class Object;
class Shared;
class Transform;
}  // namespace eng
class Damageable;

class ITargetLockable {
  public:
    virtual ~ITargetLockable() = default;
    virtual eng::Object* lockableObject() const = 0;
    // The transform aimed at; null when it is missing.
    virtual eng::Transform* AimAnchor() const = 0;
};

// The Damageable on the target's object (what the skills fire at), or none.
Damageable* TargetDamageable(const ITargetLockable* target);

class LockableRef {
  public:
    LockableRef() = default;
    LockableRef(ITargetLockable* target);  // NOLINT: reads as the pointer it holds

    // The thing, or none once the component behind it is gone.
    ITargetLockable* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Identity, alive or not: lists find and drop a thing that is going away.
    const ITargetLockable* key() const { return p_; }
    bool Is(const ITargetLockable* t) const { return p_ != nullptr && p_ == t; }

  private:
    ITargetLockable* p_ = nullptr;
    // Set when the thing is a scene component (or another shared thing).
    std::weak_ptr<const eng::Shared> life_;
    bool tracked_ = false;
};
