// EnemySpawner: keeps a small squad of one enemy kind alive around a barrack
// (or a boss part). Once the player walks into its sphere it sends out one
// enemy every _spawnDelay seconds until _maxUnit of its own are alive, keeps
// going only while the player stays within the radius, and refills a full
// squad when one of it dies. A radius of -1 or less spawns whatever the
// player's distance.
#pragma once

#include <memory>
#include <vector>

#include "combat/damageable.h"
#include "core/ks_behaviour.h"
#include "physics/sphere_collider.h"
#include "render/particle_system.h"
#include "scene/ref_fields.h"

class EnemySpawner : public KSBehaviour {
    ENG_TYPE(EnemySpawner, KSBehaviour)
  public:
    float _spawnDelay = 2;
    int _maxUnit = 3;
    // What it copies: a template whose root carries an Enemy.
    std::shared_ptr<eng::Object> _enemyTemplate;
    eng::Ref<eng::Object> _spawnPoint;
    float _startSpawnTriggerRadius = 20;
    eng::Ref<eng::ParticleSystem> _poofVFX;
    eng::Ref<eng::SphereCollider> _sphereCollider;
    // True while no spawn routine waits and the spawner was not shut down.
    bool canSpawn = true;

    const std::vector<eng::Ref<Damageable>>& spawnedEnemies() const { return _spawnedEnemies; }
    bool Unconditional() const { return _startSpawnTriggerRadius <= -1; }

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnDestroy() override;

    void SetRadius(float radius);
    // One wait of _spawnDelay, then maybe a spawn and the next run.
    void StartSpawningEnemies();
    Damageable* SpawnEnemy();
    void RemoveEnemyFromList(Damageable& enemy, bool ignore = false);
    // Straight-line distance to the player (infinite without one).
    float GetDistanceFromPlayer() const;

    static void Reflect(eng::Fields<EnemySpawner>& f) {
        f("_spawnDelay", &EnemySpawner::_spawnDelay)("_maxUnit", &EnemySpawner::_maxUnit)(
            "_enemyTemplate", &EnemySpawner::_enemyTemplate)(
            "_spawnPoint", &EnemySpawner::_spawnPoint)("_startSpawnTriggerRadius",
                                                       &EnemySpawner::_startSpawnTriggerRadius)(
            "_poofVFX", &EnemySpawner::_poofVFX)("_sphereCollider", &EnemySpawner::_sphereCollider);
    }

  private:
    bool PlayerInRange() const;
    void ApplyRadius();
    std::vector<eng::Ref<Damageable>> _spawnedEnemies;
};
