// One frame of a busy fight: 40 enemies with health on the map and 200 live
// projectiles (a tenth of them homing missiles) flying at them, hitting,
// splashing and being fired again to keep 200 in the air. One physics step
// per frame, plus the projectiles' and missiles' own logic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/combat_layers.h"
#include "combat/damageable.h"
#include "combat/missile.h"
#include "combat/projectile.h"
#include "combat/projectile_spawner.h"
#include "combat/register_combat_types.h"
#include "flow/game.h"
#include "flow/map.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "scene/world.h"

namespace {

constexpr int kTargets = 40;
constexpr int kProjectiles = 200;
constexpr float kDt = 0.02f;

std::shared_ptr<eng::Object> ShotTemplate(eng::World& world, bool missile) {
    auto t = world.CreateTemplate(missile ? "Missile" : "Shot");
    t->setLayer(CombatLayers::kProjectile);
    auto* rb = t->AddComponent<eng::Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    auto* c = t->AddComponent<eng::SphereCollider>();
    c->setIsTrigger(true);
    c->setRadius(0.25f);
    Projectile* p = missile ? t->AddComponent<Missile>() : t->AddComponent<Projectile>();
    p->damage = 1;
    p->forceImpulse = missile ? 12.f : 25.f;
    p->damageRadius = missile ? 2.f : 0.f;
    p->lifeTime = 3;
    return t;
}

struct Fight {
    eng::World world;
    Map* map = nullptr;
    ProjectileSpawner shots, missiles;
    std::vector<eng::Ref<Projectile>> live;
    int fired = 0;

    Fight() {
        world.log().setEcho(false);
        eng::PhysicsWorld::Install(world);
        RegisterCombatTypes(world.types());
        Game* game = world.CreateObject("Game")->AddComponent<Game>();
        world.Frame(kDt);
        map = world.CreateObject("Map", &game->gameObject())->AddComponent<Map>();
        game->setMap(map);
        // Enemies on a ring of radius 12, tough enough to never die.
        for (int i = 0; i < kTargets; ++i) {
            const float a = 6.2831853f * float(i) / kTargets;
            eng::Object* o = world.CreateObject("Enemy");
            o->setLayer(CombatLayers::kEnemy);
            o->transform().setPosition({12 * std::cos(a), 1, 12 * std::sin(a)});
            o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
            o->AddComponent<eng::SphereCollider>()->setRadius(0.8f);
            auto* d = o->AddComponent<Damageable>();
            d->SetLifeMax(1e9f);
            d->SetLife(1e9f);
            map->AddEnemy(d);
        }
        shots.projectile = ShotTemplate(world, false);
        missiles.projectile = ShotTemplate(world, true);
        TopUp();
        // Into the steady state: shots everywhere between the centre and the ring.
        for (int i = 0; i < 100; ++i) Frame();
    }

    // Fires from the centre towards the ring, a missile every tenth shot.
    void TopUp() {
        std::erase_if(live, [](auto& r) { return !r; });
        while (int(live.size()) < kProjectiles) {
            const float a = 2.3999632f * float(fired);  // golden angle: spread evenly
            const glm::vec3 dir{std::cos(a), 0.02f * float(fired % 7 - 3), std::sin(a)};
            ProjectileSpawner& s = fired % 10 == 0 ? missiles : shots;
            live.push_back(eng::RefOf(s.Shoot({0, 1, 0}, dir, nullptr, nullptr)));
            ++fired;
        }
    }
    void Frame() {
        world.Frame(kDt);
        TopUp();
    }
};

void BM_CombatFrame(benchmark::State& state) {
    Fight fight;
    const int firedBefore = fight.fired;
    for (auto _ : state) fight.Frame();
    state.counters["projectiles"] = double(fight.live.size());
    state.counters["shots_per_frame"] =
        benchmark::Counter(double(fight.fired - firedBefore) / double(state.iterations()));
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
