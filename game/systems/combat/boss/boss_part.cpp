#include "combat/boss/boss_part.h"

#include "combat/enemy_roster.h"
#include "core/game_flow.h"
#include "physics/sphere_collider.h"

void BossPart::Awake() {
    KSBehaviour::Awake();
    _target = eng::RefOf(gameObject().GetComponent<EntityTargetableTPS>());
    _indicator = eng::RefOf(gameObject().GetComponentInChildren<WaypointIndicator>(true));
    _damageable = eng::RefOf(gameObject().GetComponent<Damageable>());
    if (isSpawner) _spawner = eng::RefOf(gameObject().GetComponent<EnemySpawner>());
    if (Damageable* d = _damageable.get())
        d->OnDeath.AddListener([this](Damageable&) { OnPartDeath(); }, this);
    else
        world().log().Error("[BossPart] " + gameObject().name() + " has no health");
}

void BossPart::Start() {
    if (GameFlow* g = game())
        if (EnemyRoster* map = g->enemyRoster()) map->AddEnemy(_damageable.get());
}

void BossPart::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (Damageable* d = _damageable.get()) d->OnDeath.RemoveListener(this);
}

bool BossPart::IsDestroyed() const {
    const Damageable* d = _damageable.get();
    return !d || d->IsDead();
}

void BossPart::OnPartDeath() {
    // A ruin is no target: off the aim, no waypoint, and its squad no longer
    // refills (as a barrack's), so the map can be cleared.
    if (EntityTargetableTPS* t = _target.get()) t->RemovePotentialTarget();
    if (WaypointIndicator* w = _indicator.get()) w->Show(false);
    ShutDownSpawner();
    onDestroyed.Invoke();
}

void BossPart::ShutDownSpawner() {
    EnemySpawner* s = _spawner.get();
    if (!s) return;
    world().routines().StopAll(s);
    s->canSpawn = false;
    if (eng::SphereCollider* c = s->_sphereCollider.get()) c->setEnabled(false);
}

void BossPart::LockPart() {
    _locked = true;
    if (EntityTargetableTPS* t = _target.get()) t->RemovePotentialTarget();
    if (WaypointIndicator* w = _indicator.get()) w->Show(false);
    // The player walking into a locked spawner's sphere must not start its stage early.
    if (EnemySpawner* s = _spawner.get())
        if (eng::SphereCollider* c = s->_sphereCollider.get()) c->setEnabled(false);
}

void BossPart::UnlockPart() {
    _locked = false;
    // A part broken while its stage waited stays a ruin.
    if (IsDestroyed()) return;
    if (WaypointIndicator* w = _indicator.get()) w->Show(true);
    if (EntityTargetableTPS* t = _target.get()) t->AddPotentialTarget();
    if (EnemySpawner* s = _spawner.get()) {
        s->SetRadius(-1);
        s->StartSpawningEnemies();
    }
}
