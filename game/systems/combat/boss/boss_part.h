// BossPart: one destructible piece of a boss, next to its health. Locked
// while its stage waits (off the lock-on list, no waypoint, its spawner's
// trigger off), unlocked when the stage begins (on the list, its waypoint
// shown, a spawner part then spawns whatever the player's distance).
#pragma once

#include "camera/target_lock/entity_targetable_tps.h"
#include "combat/damageable.h"
#include "combat/enemies/enemy_spawner.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "ui/waypoint_indicator.h"

class BossPart : public KSBehaviour {
    ENG_TYPE(BossPart, KSBehaviour)
  public:
    // Raised when this part's health dies.
    eng::Event<> onDestroyed;
    // This part runs the EnemySpawner on its object once its stage begins.
    bool isSpawner = false;

    eng::Ref<EntityTargetableTPS> _target;
    eng::Ref<WaypointIndicator> _indicator;
    eng::Ref<Damageable> _damageable;
    eng::Ref<EnemySpawner> _spawner;

    bool IsLocked() const { return _locked; }
    bool IsDestroyed() const;

    void LockPart();
    void UnlockPart();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<BossPart>& f) { f("isSpawner", &BossPart::isSpawner); }

  private:
    void OnPartDeath();
    void ShutDownSpawner();
    bool _locked = false;
};
