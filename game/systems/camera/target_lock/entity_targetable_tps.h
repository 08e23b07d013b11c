// EntityTargetableTPS: makes its object a potential target of the automatic
// aim. It registers with the scene's target lock on its first frame, unless
// something (a boss hiding its parts) has handled it before, and leaves the
// list when destroyed.
#pragma once

#include "camera/target_lock/i_target_lockable.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class EntityTargetableTPS : public KSBehaviour, public ITargetLockable {
    ENG_TYPE(EntityTargetableTPS, KSBehaviour)
  public:
    // The object whose transform is aimed at.
    eng::Ref<eng::Object> _aimAnchor;
    // Registered, or handled by someone else, once.
    bool hasInit = false;

    eng::Object* lockableObject() const override { return &gameObject(); }
    eng::Transform* AimAnchor() const override;

    void AddPotentialTarget();
    void RemovePotentialTarget();

    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<EntityTargetableTPS>& f) {
        f("_aimAnchor", &EntityTargetableTPS::_aimAnchor);
    }
};
