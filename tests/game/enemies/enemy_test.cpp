// Enemies: noticing the player, firing through their skill, wandering on the
// navigation mesh, and the helicopter's and the tank's death sequences.
#include <algorithm>

#include "combat/damage_zone.h"
#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_helico.h"
#include "combat/enemies/enemy_tank.h"
#include "combat/missile.h"
#include "combat/projectile.h"
#include "enemy_world.h"
#include "nav/nav_mesh_surface.h"

namespace level_test {
namespace {

// Runs content enemies on a flat floor and checks how they behave from first sight of the player
// to their own death. Each test spawns templates under the map, places a player or bystanders at
// chosen distances, steps the fixed-rate world and reads the results from life totals, live
// projectiles and positions. Timing carries much of the meaning: waits are chosen to fall on
// either side of an event such as a blast. Tests that outlive an enemy hold it through a Ref,
// which turns false once the object is gone.
class EnemyTest : public ::testing::Test, public LevelWorld {
  protected:
    EnemyTest() : LevelWorld(false) {
        AddSkillRegistry();
        AddGameAndMap();
        // Something to stand on, under the map.
        Block("Floor", {0, -0.5f, 0}, {80, 1, 80}, &map->gameObject());
    }
    Enemy* Troop(const glm::vec3& pos, float yaw = 0) {
        eng::Object* o = Spawn("Templates/Enemies/TroopWeak", pos, yaw, &map->gameObject());
        return o ? o->GetComponent<Enemy>() : nullptr;
    }
    // Objects already marked for destruction can still be found, so they are left out of the
    // count.
    size_t LiveProjectiles() const {
        size_t n = 0;
        for (auto* p : world.FindObjectsOfType<Projectile>()) n += !p->gameObject().destroying();
        return n;
    }
};

// One arrangement of player and wall, with what the enemy should do about it. Facing and shooting
// are separate because a hidden player is still turned towards but not fired at.
struct SightCase {
    const char* name;
    glm::vec3 player;
    bool wall;
    bool faces;
    bool shoots;
    int playerLayer;
};

TEST_F(EnemyTest, NoticesThePlayerInRangeThenFacesItAndShootsWhenInSight) {
    const SightCase cases[] = {
        {"in range, in sight", {0, 0, 10}, false, true, true, CombatLayers::kPlayer},
        // A body on a sight-blocking layer does not hide itself.
        {"in range, in sight, on the default layer", {0, 0, 10}, false, true, true, 0},
        {"in range, behind a building", {0, 0, 10}, true, true, false, CombatLayers::kPlayer},
        {"out of range", {0, 0, 32}, false, false, false, CombatLayers::kPlayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Facing away: it must turn towards the player to be seen facing it.
        Enemy* e = Troop({0, 0, 0}, 180);
        ASSERT_NE(e, nullptr);
        // The wall stands halfway between them, from the floor up to 4 and 8 wide, so it covers
        // the straight line to the player.
        eng::Object* wall = c.wall ? Block("Wall", {0, 2, 5}, {8, 4, 0.5f}) : nullptr;
        // Set after AddPlayer, which puts the body on the player layer itself.
        AddPlayer(c.player)->gameObject().setLayer(c.playerLayer);
        Seconds(3);
        // Detection goes by range alone: the player behind the wall at 10 counts, the one at 32
        // does not. The 20 just separates those two distances.
        EXPECT_EQ(e->_hasDetectedPlayer, glm::length(c.player) < 20);
        if (c.faces) {
            // A dot product above 0.99 means within about 8 degrees of the player, after starting
            // out turned 180 degrees away.
            EXPECT_GT(glm::dot(e->transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
        }
        if (c.shoots) {
            EXPECT_LT(playerHealth->Life(), playerHealth->LifeMax());
        } else {
            EXPECT_EQ(playerHealth->Life(), playerHealth->LifeMax());
            EXPECT_EQ(LiveProjectiles(), 0u);
        }
        // Removed at once, so that the next case starts without this enemy and player.
        world.DestroyImmediate(&e->gameObject());
        world.DestroyImmediate(&player->gameObject());
        if (wall) world.DestroyImmediate(wall);
        Seconds(1);  // the shots in flight go away
    }
}

TEST_F(EnemyTest, LeavingTheDetectionVolumeStopsTheFiringAtOnce) {
    Enemy* e = Troop({0, 0, 0});
    AddPlayer({0, 0, 8});
    Seconds(2);
    ASSERT_TRUE(e->_hasDetectedPlayer);
    player->transform().setPosition({-30, 0, -30});  // off the line of the shots in flight
    Frames(2);
    EXPECT_FALSE(e->_hasDetectedPlayer);
    Seconds(3);  // shots already fired land or expire
    // The baseline is taken once earlier shots are spent; a loss of life after this would mean the
    // enemy is still firing.
    const float life = playerHealth->Life();
    Seconds(3);
    EXPECT_EQ(LiveProjectiles(), 0u);
    EXPECT_EQ(playerHealth->Life(), life);
}

TEST_F(EnemyTest, EachEnemyFiresAtItsOwnRateAndJoinsTheMap) {
    Enemy* a = Troop({-3, 0, 0});
    Enemy* b = Troop({3, 0, 0});
    Frames(1);
    BaseSkill* sa = a->skillManager->GetSkill(0);
    BaseSkill* sb = b->skillManager->GetSkill(0);
    ASSERT_NE(sa, nullptr);
    ASSERT_NE(sb, nullptr);
    const float base = 0.8f;  // the drone shot's cooldown in the content
    for (BaseSkill* s : {sa, sb}) {
        // The base of 0.8 may be scaled by half to one and a half, so each cooldown lies between
        // 0.4 and 1.2 seconds.
        EXPECT_GE(s->cooldownComponent.cooldownTime, 0.5f * base);
        EXPECT_LE(s->cooldownComponent.cooldownTime, 1.5f * base);
    }
    // The world's random seed is fixed, so the two draws are the same on each run and this cannot
    // fail by chance.
    EXPECT_NE(sa->cooldownComponent.cooldownTime, sb->cooldownComponent.cooldownTime);
    EXPECT_EQ(map->currentEnemyCount(), 2);
    EXPECT_EQ(a->ID(), EEntityID::EnemyHumanWeak);
    a->TakeDamage(1000);
    // The map's count drops inside the damage call, before a frame has run.
    EXPECT_EQ(map->currentEnemyCount(), 1);
    Frames(1);
    EXPECT_EQ(world.Find("TroopWeak"), &b->gameObject()) << "destroyed at once on death";
}

TEST_F(EnemyTest, WanderersWalkTheNavMeshAroundTheirSpawn) {
    // A mask of 1 selects layer 0, where the floor is, so the mesh is built from it.
    map->gameObject().AddComponent<eng::NavMeshSurface>()->settings.layerMask = 1;
    Enemy* e = Troop({5, 0, 5});
    Frames(1);
    ASSERT_TRUE(e->agent && e->agent->isOnNavMesh());
    const glm::vec3 spawn = e->spawnPosition;
    const float reach = std::max(e->radiusMaxMoveAroundSpawn, e->radiusNextMove) + 0.5f;
    float farthest = 0;
    // 12 seconds at 0.02 make 600 frames. Sampling each one catches the farthest excursion, which
    // the final position alone would miss.
    for (int i = 0; i < int(12 / kDt); ++i) {
        Frames(1);
        glm::vec3 d = e->transform().position() - spawn;
        // Height is dropped so that only the distance walked over the ground counts.
        d.y = 0;
        farthest = std::max(farthest, glm::length(d));
    }
    EXPECT_GT(farthest, 1.f) << "it moved";
    EXPECT_LE(farthest, reach) << "it kept near its spawn";
}

TEST_F(EnemyTest, AFarSpawnAreaStillDrawsPointsAroundTheSpawn) {
    Enemy* e = Troop({0, 0, 0});
    Frames(1);
    // The spawn is now about 141 units from the enemy. Points must then be drawn around the spawn,
    // within one move's radius of it; twenty draws are checked because the choice is random.
    e->spawnPosition = {100, 0, 100};  // out of reach of any one move
    for (int i = 0; i < 20; ++i) {
        const glm::vec3 p = e->GetNextDestination();
        EXPECT_LE(glm::distance(p, e->spawnPosition), e->radiusNextMove + 1e-3f);
    }
}

TEST_F(EnemyTest, AHelicoptersMissilesHurtThePlayerAndNeverHomeOnItself) {
    eng::Object* o = Spawn("Templates/Enemies/Helicopter", {0, 12.5f, 0}, 0, &map->gameObject());
    auto* heli = o->GetComponent<EnemyHelico>();
    ASSERT_NE(heli, nullptr);
    AddPlayer({0, 0, 22});
    size_t missiles = 0;
    float hurtAt = -1;
    // Stops at the first hit, or after 400 frames. The missile count adds up sightings per frame,
    // so it shows that some flew, not how many.
    for (int i = 0; i < int(8 / kDt) && hurtAt < 0; ++i) {
        Frames(1);
        for (auto* m : world.FindObjectsOfType<Missile>()) {
            ++missiles;
            ASSERT_NE(m->target(), heli) << "frame " << i;
            ASSERT_EQ(m->Owner.get(), o);
        }
        if (playerHealth->Life() < playerHealth->LifeMax()) hurtAt = world.time().time;
    }
    EXPECT_GT(missiles, 0u);
    EXPECT_GT(hurtAt, 0) << "the player was never hit";
    EXPECT_EQ(heli->Life(), heli->LifeMax());
}

TEST_F(EnemyTest, AKilledHelicopterFallsAndExplodesWhereItDiedAndWhereItCrashes) {
    eng::Object* o = Spawn("Templates/Enemies/Helicopter", {0, 12, 0}, 0, &map->gameObject());
    auto* heli = o->GetComponent<EnemyHelico>();
    ASSERT_NE(heli, nullptr);
    // The two bystanders tell the blasts apart: one is 5 units away at flying height, the other is
    // near the crash point but almost 12 units from where the helicopter dies.
    Damageable* inTheAir = Bystander("InTheAir", {0, 12, 5});
    Damageable* onTheGround = Bystander("OnTheGround", {3, 0.5f, 0});
    eng::Ref<eng::Object> ref = eng::RefOf(o);
    Seconds(0.5f);
    const glm::quat rotorBefore = heli->_mainRotor->transform().localRotation();
    Seconds(0.1f);
    EXPECT_NE(heli->_mainRotor->transform().localRotation(), rotorBefore) << "rotors turn";
    EXPECT_NEAR(o->transform().position().y, 12, 1e-3f) << "it hovers";

    heli->TakeDamage(1000);
    ASSERT_TRUE(heli->IsDead());
    EXPECT_FALSE(heli->rigidbody->isKinematic());
    Seconds(0.3f);
    EXPECT_LT(o->transform().position().y, 11.8f) << "it falls";
    // One blast takes 30 of the 100 life. The ground bystander is still untouched, so this was the
    // blast in the air.
    EXPECT_EQ(inTheAir->Life(), 70) << "the blast where it died";
    EXPECT_EQ(onTheGround->Life(), 100);
    // A fall from 12 takes roughly 1.6 seconds under ordinary gravity, so the crash is well past
    // by now.
    Seconds(2.5f);
    EXPECT_FALSE(ref) << "gone after the crash";
    EXPECT_EQ(onTheGround->Life(), 70) << "the blast where it crashed";
    EXPECT_EQ(inTheAir->Life(), 70) << "hit only once";
}

TEST_F(EnemyTest, AKilledTankShudders_ThenBlowsUpAfterItsDelay) {
    eng::Object* o = Spawn("Templates/Enemies/Tank", {0, 0, 0}, 0, &map->gameObject());
    auto* tank = o->GetComponent<EnemyTank>();
    ASSERT_NE(tank, nullptr);
    Damageable* near = Bystander("Near", {4, 0.5f, 0});
    Frames(1);
    eng::Ref<eng::Object> ref = eng::RefOf(o);
    tank->TakeDamage(1000);
    Seconds(0.8f);
    EXPECT_TRUE(ref) << "still shaking";
    EXPECT_EQ(near->Life(), 100);
    EXPECT_TRUE(world.FindObjectsOfType<DamageZone>().empty());
    // 1.3 seconds after the kill in total. The tank was whole at 0.8, so its delay ends between
    // the two, and the blast takes 40 from the bystander.
    Seconds(0.5f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(near->Life(), 60);
}

}  // namespace
}  // namespace level_test
