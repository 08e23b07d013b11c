/*
 * Runs a building that fights through the EnemySpawner on its own object. Awake fills the
 * references that Die uses, and Die swaps the intact visual for the ruin without destroying the
 * object here.
 */
#include "combat/enemies/enemy_barrack.h"

#include "combat/drops/item_drops.h"
#include "combat/enemy_roster.h"
#include "core/game_flow.h"

void EnemyBarrack::Awake() {
    Damageable::Awake();
    _currentLife = _lifeMax;
    _targetable = eng::RefOf(gameObject().GetComponent<EntityTargetableTPS>());
    _spawner = eng::RefOf(gameObject().GetComponent<EnemySpawner>());
    if (eng::Object* ruin = _visualDamaged.get()) ruin->SetActive(false);
}

void EnemyBarrack::Start() {
    if (GameFlow* g = game())
        if (EnemyRoster* map = g->enemyRoster()) map->AddEnemy(this);
}

void EnemyBarrack::TakeDamage(float damage, Damageable* aggressor) {
    Damageable::TakeDamage(damage, aggressor);
}

void EnemyBarrack::Die(Damageable* aggressor) {
    Damageable::Die(aggressor);
    if (ItemDrops* drops = gameObject().GetComponent<ItemDrops>()) drops->DropCollectables();
    if (EnemySpawner* s = _spawner.get()) {
        // Clearing canSpawn is not enough: a wait still running would set it back to true and
        // could spawn again, so the spawner's routines are stopped too.
        world().routines().StopAll(s);
        s->canSpawn = false;
    }
    world().routines().StopAll(this);
    if (eng::ParticleSystem* fx = _explosionVFX.get()) fx->Play();
    if (EntityTargetableTPS* t = _targetable.get()) world().Destroy(t);
    if (eng::Component* i = _indicator.get()) world().Destroy(i);
    if (eng::Object* v = _visual.get()) v->SetActive(false);
    if (eng::Object* ruin = _visualDamaged.get()) ruin->SetActive(true);
}
