// Missiles: the climb, then homing: the player's on the nearest living enemy
// of the map, an enemy's on what its shooter aimed at, never on the shooter.
#include "combat/missile.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "combat/projectile_spawner.h"
#include "combat_world.h"

namespace combat_test {
namespace {

class MissileTest : public CombatWorld {
  protected:
    Missile* Launch(const glm::vec3& from, const glm::vec3& dir, float lifeTime = 5,
                    eng::Object* owner = nullptr, const eng::Transform* aim = nullptr) {
        auto t = world.CreateTemplate("Missile");
        auto* rb = t->AddComponent<eng::Rigidbody>();
        rb->setUseGravity(false);
        rb->setFreezeRotation(true);
        auto* c = t->AddComponent<eng::SphereCollider>();
        c->setIsTrigger(true);
        c->setRadius(0.3f);
        auto* m = t->AddComponent<Missile>();
        m->damage = 10;
        m->forceImpulse = 10;
        m->damageRadius = 0;
        m->lifeTime = lifeTime;
        ProjectileSpawner spawner;
        spawner.projectile = t;
        return static_cast<Missile*>(spawner.Shoot(from, dir, aim, owner));
    }
    static float AngleToUp(const glm::vec3& v) {
        return glm::degrees(
            std::acos(glm::clamp(glm::dot(glm::normalize(v), glm::vec3(0, 1, 0)), -1.f, 1.f)));
    }
};

TEST_F(MissileTest, ClimbsThenHomesOnTheNearestLivingEnemy) {
    Damageable* deadNear = Enemy("DeadNear", {0, 0, 8}, 10);
    Damageable* far = Enemy("Far", {30, 0, 10}, 10);
    Damageable* alive = Enemy("Alive", {-10, 0, 12}, 10);
    // Dead but still listed (the map drops the dead it hears of; this one it hears of too late).
    deadNear->Die(nullptr);
    map->AddEnemy(deadNear);
    Missile* m = Launch({0, 0, 0}, {0, 0, 1});
    eng::Ref<Missile> ref = eng::RefOf(m);
    auto* rb = m->rigidbody.get();

    Seconds(0.26f);  // 180 degrees a second: about 45 degrees turned up
    EXPECT_NEAR(AngleToUp(rb->velocity()), 45, 3);
    EXPECT_NEAR(glm::length(rb->velocity()), 10, 1e-3) << "turning keeps the speed";
    EXPECT_NEAR(glm::dot(m->transform().forward(), glm::normalize(rb->velocity())), 1, 1e-4);
    Seconds(0.3f);
    EXPECT_NEAR(AngleToUp(rb->velocity()), 0, 0.05) << "straight up, no overshoot";
    EXPECT_EQ(m->currentPhase, Missile::Phase::GoUp);
    Seconds(0.5f);
    EXPECT_EQ(m->currentPhase, Missile::Phase::GoToTarget);
    EXPECT_EQ(m->target(), alive);
    Seconds(4);
    EXPECT_EQ(alive->Life(), 0);
    EXPECT_EQ(far->Life(), 10);
    EXPECT_FALSE(ref);
}

TEST_F(MissileTest, SteersAtAFlyersBodyNotAtTheOriginBelowIt) {
    // Flyers stand on an origin 1.5 below their body, like the drone and the helicopter.
    Damageable* flyer = Enemy("Flyer", {0, 8, 14}, 10);
    flyer->gameObject().GetComponent<eng::SphereCollider>()->setCenter({0, 1.5f, 0});
    eng::Ref<Missile> missile = eng::RefOf(Launch({0, 0, 0}, {0, 0, 1}, 6));
    Seconds(6);
    EXPECT_EQ(flyer->Life(), 0);
    EXPECT_FALSE(missile) << "it hit and is gone before its life time ran out";
}

TEST_F(MissileTest, WithNoLivingEnemyItClimbsThenFliesStraight) {
    Damageable* dead = Enemy("Dead", {0, 0, 8}, 10);
    dead->TakeDamage(10);  // the map drops it ...
    map->AddEnemy(dead);   // ... and lists it again, dead
    Enemy("Unlisted", {0, 0, 20}, 10, false);
    Missile* m = Launch({0, 0, 0}, {1, 0, 0}, 3);
    eng::Ref<Missile> ref = eng::RefOf(m);
    Seconds(1.1f);
    EXPECT_EQ(m->currentPhase, Missile::Phase::GoToTarget);
    EXPECT_EQ(m->target(), nullptr);
    const glm::vec3 v = m->rigidbody->velocity();
    Seconds(1);
    EXPECT_NEAR(glm::distance(m->rigidbody->velocity(), v), 0, 1e-4);
    EXPECT_NEAR(AngleToUp(v), 0, 0.05);
    Seconds(1);
    EXPECT_FALSE(ref) << "expired after its life time";
}

TEST_F(MissileTest, TurnsToAnotherEnemyWhenItsTargetDies) {
    Damageable* first = Enemy("First", {0, 0, 10}, 10);
    Damageable* second = Enemy("Second", {0, 0, -14}, 10);
    Missile* m = Launch({0, 0, 0}, {0, 0, 1});
    m->durationLookUp = 0.2f;
    Seconds(0.3f);
    ASSERT_EQ(m->target(), first);
    first->TakeDamage(10);
    Frames(1);
    EXPECT_EQ(m->target(), second);
    Seconds(4);
    EXPECT_EQ(second->Life(), 0);
}

TEST_F(MissileTest, KeepsAnExplicitTargetThroughTheClimb) {
    Enemy("Near", {0, 0, 5}, 10);
    Damageable* chosen = Enemy("Chosen", {0, 0, 15}, 10);
    Missile* m = Launch({0, 0, 0}, {0, 0, 1});
    m->SetTarget(chosen);
    Seconds(1.1f);
    EXPECT_EQ(m->target(), chosen);
}

// An enemy's missile: the shooter is on the map's list and nearest to it, yet
// the missile goes for what the shooter aimed at.
TEST_F(MissileTest, AnEnemysMissileHuntsItsShootersTargetNeverTheShooter) {
    Damageable* shooter = Enemy("Helicopter", {0, 0, 0}, 50);
    Damageable* otherEnemy = Enemy("Troop", {6, 0, 6}, 50);
    Damageable* aimedAt = Body("PlayerBody", {0, 0, 20}, 100, CombatLayers::kPlayer);
    eng::Ref<Missile> m =
        eng::RefOf(Launch({0, 1, 0}, {0, 0, 1}, 6, &shooter->gameObject(), &aimedAt->transform()));
    ASSERT_TRUE(m->FiredByEnemy());
    for (int i = 0; i < 300 && m; ++i) {
        Frames(1);
        if (m) {
            ASSERT_NE(m->target(), shooter) << "frame " << i;
        }
    }
    EXPECT_FALSE(m) << "it hit";
    EXPECT_LT(aimedAt->Life(), 100);
    EXPECT_EQ(shooter->Life(), 50);
    EXPECT_EQ(otherEnemy->Life(), 50);
}

TEST_F(MissileTest, AnEnemysMissileWhoseTargetIsGoneFliesStraight) {
    Damageable* shooter = Enemy("Helicopter", {0, 0, 0}, 50);
    Damageable* aimedAt = Body("PlayerBody", {0, 0, 20}, 100, CombatLayers::kPlayer);
    Missile* m = Launch({0, 1, 0}, {0, 0, 1}, 4, &shooter->gameObject(), &aimedAt->transform());
    aimedAt->TakeDamage(100);
    Seconds(1.1f);
    EXPECT_EQ(m->currentPhase, Missile::Phase::GoToTarget);
    EXPECT_EQ(m->target(), nullptr) << "no slot player in this world, and never its own side";
}

// A scene without a map (the sandbox): the lockable things stand in for the
// map's enemies.
TEST_F(MissileTest, WithoutAMapItHomesOnTheNearestLockableThing) {
    game->setMap(nullptr);
    world.CreateObject("TargetLock")->AddComponent<TargetLockManager>();
    auto lockable = [&](const char* name, const glm::vec3& pos) {
        Damageable* d = Body(name, pos, 10, CombatLayers::kEnemy);
        d->gameObject().AddComponent<EntityTargetableTPS>();
        return d;
    };
    Damageable* far = lockable("Far", {30, 0, 10});
    Damageable* near = lockable("Near", {-10, 0, 12});
    Body("NotLockable", {0, 0, 8}, 10, CombatLayers::kEnemy);
    Frames(1);  // the lockable things register on their first frame
    Missile* m = Launch({0, 0, 0}, {0, 0, 1});
    Seconds(1.1f);
    EXPECT_EQ(m->target(), near);
    Seconds(4);
    EXPECT_EQ(near->Life(), 0);
    EXPECT_EQ(far->Life(), 10);
}

}  // namespace
}  // namespace combat_test
