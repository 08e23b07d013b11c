// ExampleTargetableEntityManager: hands a fixed set of targets to the target
// lock: every lockable thing under its object, collected when it wakes and
// given to the manager as the manager's own list on the first frame.
#pragma once

#include <memory>

#include "camera/target_lock/target_lock_manager.h"
#include "core/ks_behaviour.h"

class ExampleTargetableEntityManager : public KSBehaviour {
    ENG_TYPE(ExampleTargetableEntityManager, KSBehaviour)
  public:
    std::shared_ptr<TargetLockManager::TargetList> _listTargetables =
        std::make_shared<TargetLockManager::TargetList>();

    void Awake() override;
    void Start() override;
};
