/*
 * Sends out enemies through a chain of single waits: StartSpawningEnemies waits, spawns and calls
 * itself again until the squad is full or the player is out of range. canSpawn guards the chain,
 * so entering the sphere or losing an enemy during a wait does not start a second one. Deaths come
 * back through each enemy's OnDeath, which may start the chain anew.
 */
#include "combat/enemies/enemy_spawner.h"

#include <algorithm>
#include <limits>

#include "combat/damageable.h"
#include "combat/enemy_roster.h"
#include "combat/player_combat.h"
#include "core/game_flow.h"

void EnemySpawner::Awake() {
    KSBehaviour::Awake();
    if (!_sphereCollider)
        _sphereCollider = eng::RefOf(gameObject().GetComponent<eng::SphereCollider>());
    if (_sphereCollider)
        ApplyRadius();
    else
        world().log().Error("[EnemySpawner] Cant GetComponent SphereCollider. " +
                            gameObject().name());
    canSpawn = true;
}

void EnemySpawner::Start() {
    if (!Unconditional()) return;
    // Distance does not matter here, so the trigger is not needed; the first enemy comes at once
    // and the others after the delay.
    if (eng::SphereCollider* s = _sphereCollider.get()) s->setEnabled(false);
    SpawnEnemy();
    StartSpawningEnemies();
}

void EnemySpawner::SetRadius(float radius) {
    _startSpawnTriggerRadius = radius;
    ApplyRadius();
}

void EnemySpawner::ApplyRadius() {
    // An unconditional spawner keeps a token sphere: a shape cannot be negative.
    if (eng::SphereCollider* s = _sphereCollider.get())
        s->setRadius(std::max(_startSpawnTriggerRadius, 0.01f));
}

void EnemySpawner::OnTriggerEnter(eng::Collider& other) {
    if (other.isTrigger() || !other.gameObject().CompareTag("Player") || !canSpawn) return;
    StartSpawningEnemies();
}

float EnemySpawner::GetDistanceFromPlayer() const {
    Damageable* p = PlayerCombat::Body(world());
    // Infinity fails the range test, so without a player just an unconditional spawner goes on.
    if (!p) return std::numeric_limits<float>::infinity();
    return glm::distance(p->transform().position(), transform().position());
}

bool EnemySpawner::PlayerInRange() const {
    return Unconditional() || GetDistanceFromPlayer() <= _startSpawnTriggerRadius;
}

void EnemySpawner::StartSpawningEnemies() {
    // Only one routine waits at a time.
    if (!canSpawn) return;
    DebugLog("Start");
    canSpawn = false;
    InvokeCallback(_spawnDelay, [this] {
        // Freed before the checks: the next StartSpawningEnemies would return at once otherwise,
        // and a chain that stops here must be able to start again. With a delay of 2 and a limit
        // of 3, enemies come at about 2, 4 and 6 seconds, and the wait ending at 8 finds the squad
        // full.
        canSpawn = true;
        DebugLog(std::to_string(_startSpawnTriggerRadius));
        if (!PlayerInRange()) return;
        if (int(_spawnedEnemies.size()) < _maxUnit) {
            SpawnEnemy();
            DebugLog("Spawn");
            StartSpawningEnemies();
        }
    });
}

Damageable* EnemySpawner::SpawnEnemy() {
    if (eng::ParticleSystem* fx = _poofVFX.get()) fx->Play();
    if (!_enemyTemplate) {
        world().log().Error("[EnemySpawner] " + gameObject().name() + " has no enemy to spawn");
        return nullptr;
    }
    const eng::Transform& at = _spawnPoint ? _spawnPoint->transform() : transform();
    GameFlow* g = game();
    EnemyRoster* map = g ? g->enemyRoster() : nullptr;
    eng::Object* parent = map ? map->enemiesParent() : nullptr;
    eng::Object* o = world().Instantiate(*_enemyTemplate, at.position(), at.rotation(), parent);
    auto* enemy = o->GetComponent<Damageable>();
    if (!enemy) {
        world().log().Error("[EnemySpawner] " + _enemyTemplate->name() + " has no health");
        world().Destroy(o);
        return nullptr;
    }
    _spawnedEnemies.push_back(eng::RefOf(enemy));
    // Registered under this spawner as the key, which is how RemoveListener finds it later.
    enemy->OnDeath.AddListener([this](Damageable& dead) { RemoveEnemyFromList(dead); }, this);
    return enemy;
}

void EnemySpawner::RemoveEnemyFromList(Damageable& enemy, bool) {
    enemy.OnDeath.RemoveListener(this);
    std::erase_if(_spawnedEnemies, [&enemy](auto& r) { return r.get() == &enemy; });
    // Counted after the removal: with a limit of 3, two left means the squad was full and its
    // chain had ended. With fewer left, a death starts nothing here.
    const bool wasFull = _maxUnit == int(_spawnedEnemies.size()) + 1;
    if (!canSpawn || !wasFull) return;
    if (!PlayerInRange()) return;
    StartSpawningEnemies();
}

void EnemySpawner::OnDestroy() {
    KSBehaviour::OnDestroy();
    // Enemies can outlive the spawner, and their listeners hold a pointer to it.
    for (auto& r : _spawnedEnemies)
        if (Damageable* d = r.get()) d->OnDeath.RemoveListener(this);
}
