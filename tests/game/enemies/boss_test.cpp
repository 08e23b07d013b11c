// Bosses: stages unlock in order (lock-on, waypoints, spawners), a broken
// part drops what hung on it, and the boss fires until its last stage breaks.
#include <algorithm>

#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "combat/boss/boss_enemy.h"
#include "combat/boss/boss_part.h"
#include "combat/boss/boss_step.h"
#include "combat/boss/damageable_boss_part.h"
#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_spawner.h"
#include "enemy_world.h"
#include "ui/waypoint_indicator.h"

namespace level_test {
namespace {

// Builds small made-up bosses and checks what each broken part changes. The fixture assembles a
// boss on a template, one child object per stage with its parts beneath, then instantiates it
// under the map, so the tests act on the copy and find its parts by name. Damage goes in through a
// part's health; the effects are read back from the lock-on list, the waypoints, the spawner's
// squad and the boss's step and shot counters. Looping tests reuse part names, so they destroy one
// boss and run a frame before building the next.
struct PartSetup {
    std::string name;
    bool spawner = false;
};

class BossTest : public ::testing::Test, public LevelWorld {
  protected:
    static constexpr float kDelay = 1;
    static constexpr float kSphere = 10;

    BossTest() : LevelWorld(false) {
        AddSkillRegistry();
        AddGameAndMap();
        // Sixty units away is well outside the spawner radius of 10, so the player's position
        // starts no spawner until a test moves them.
        AddPlayer({0, 0, 60});
        lock = world.CreateObject("TargetLock")->AddComponent<TargetLockManager>();
        grunt = world.CreateTemplate("Grunt");
        grunt->setLayer(CombatLayers::kEnemy);
        grunt->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        grunt->AddComponent<eng::CapsuleCollider>()->setCenter({0, 1, 0});
        grunt->AddComponent<SkillManager>();
        grunt->AddComponent<Enemy>()->SetLifeMax(10);
    }

    // A part of `stage`: a kinematic box with health, lock-on and a waypoint.
    eng::Object* Part(eng::Object& stage, const PartSetup& setup, float x) {
        eng::Object* o = world.CreateObject(setup.name, &stage);
        o->setLayer(CombatLayers::kEnemy);
        o->transform().setLocalPosition({x, 2, 0});
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        o->AddComponent<eng::BoxCollider>()->setSize({2, 2, 2});
        o->AddComponent<EntityTargetableTPS>();
        o->AddComponent<DamageableBossPart>()->SetLifeMax(50);
        world.CreateObject("Waypoint", o)->AddComponent<WaypointIndicator>();
        if (setup.spawner) {
            // EnemySpawner looks for a SphereCollider on its own object and logs an error without
            // one, so the sphere comes with it.
            o->AddComponent<eng::SphereCollider>()->setIsTrigger(true);
            auto* s = o->AddComponent<EnemySpawner>();
            s->_spawnDelay = kDelay;
            s->_maxUnit = 2;
            s->_startSpawnTriggerRadius = kSphere;
            s->_enemyTemplate = grunt;
        }
        o->AddComponent<BossPart>()->isSpawner = setup.spawner;
        return o;
    }

    // A boss at the origin: one stage per entry, `shootPoints` points and a
    // skill manager firing SimpleShot (none when `armed` is off).
    BossEnemy* Boss(const std::vector<std::vector<PartSetup>>& stages, int shootPoints = 2,
                    bool armed = true) {
        auto t = world.CreateTemplate("Boss");
        auto* boss = t->AddComponent<BossEnemy>();
        if (armed) {
            boss->_skillManager = eng::RefOf(t->AddComponent<SkillManager>());
            boss->_skillToEquip = ESkill::SimpleShot;
        }
        for (int i = 0; i < shootPoints; ++i) {
            eng::Object* p = world.CreateObject("ShootPoint" + std::to_string(i), t.get());
            p->transform().setLocalPosition({float(i), 4, 2});
            // The index matters: the first weapon slot needs point 0 and the second needs point 1.
            boss->_shootPoints.push_back(eng::RefOf(p));
        }
        float x = 0;
        for (size_t k = 0; k < stages.size(); ++k) {
            eng::Object* stage = world.CreateObject("Stage" + std::to_string(k), t.get());
            // x grows before it is passed and carries on across stages. In the first test Shield1
            // stands at 4, Shield2 at 8, Hangar at 12, Door at 16 and Core at 20, which leaves a
            // gap of 2 between the 2-wide boxes.
            for (const PartSetup& p : stages[k]) Part(*stage, p, x += 4);
            // Each step is stored under its stage's index, the same number that
            // currentStepNumber() reports.
            boss->steps[int(k)] = eng::RefOf(stage->AddComponent<BossStep>());
        }
        eng::Object* o = world.Instantiate(*t, &map->gameObject());
        Frames(2);
        // Returns the copy's component. The one on the template is not the boss that runs in the
        // scene.
        return o->GetComponent<BossEnemy>();
    }

    // Takes the first match in the whole world, so two live bosses must not share a part name. A
    // missing name fails the test here and gives null.
    BossPart* PartNamed(const std::string& name) const {
        for (BossPart* p : world.FindObjectsOfType<BossPart>())
            if (p->gameObject().name() == name) return p;
        ADD_FAILURE() << "no part " << name;
        return nullptr;
    }
    bool Lockable(const std::string& name) const {
        BossPart* p = PartNamed(name);
        const auto& list = lock->potentialTargets();
        // Compares by identity: the part is lockable when its own target component is among the
        // lock's candidates.
        return p && std::any_of(list.begin(), list.end(),
                                [p](const LockableRef& r) { return r.get() == p->_target.get(); });
    }
    bool Pointed(const std::string& name) const {
        BossPart* p = PartNamed(name);
        return p && p->_indicator && p->_indicator->IsShown();
    }
    // A part has 50 life, so 1000 damage breaks it in one hit.
    void Break(const std::string& name) {
        if (BossPart* p = PartNamed(name)) p->_damageable->TakeDamage(1000);
    }
    EnemySpawner* SpawnerOf(const std::string& name) const {
        return PartNamed(name)->_spawner.get();
    }
    int Squad(const std::string& name) const {
        return int(SpawnerOf(name)->spawnedEnemies().size());
    }

    TargetLockManager* lock = nullptr;
    std::shared_ptr<eng::Object> grunt;
};

TEST_F(BossTest, StagesUnlockInOrderAndTheLastEndsTheFire) {
    BossEnemy* boss = Boss({{{"Shield1"}, {"Shield2"}}, {{"Hangar", true}, {"Door"}}, {{"Core"}}});
    // The player stands inside the locked hangar's sphere: it stays quiet.
    player->transform().setPosition({8, 0, 2});
    // Three delays would be enough to fill the hangar's squad of two if it were running. The
    // player is about 5 units from it, inside the radius of 10, so the stage lock is what keeps it
    // empty.
    Seconds(3 * kDelay);

    const struct {
        const char* part;
        bool lockable;
    } atStart[] = {
        {"Shield1", true}, {"Shield2", true}, {"Hangar", false}, {"Door", false}, {"Core", false}};
    for (const auto& c : atStart) {
        EXPECT_EQ(Lockable(c.part), c.lockable) << c.part;
        EXPECT_EQ(Pointed(c.part), c.lockable) << c.part;
    }
    EXPECT_EQ(Squad("Hangar"), 0) << "a locked spawner does not start its stage early";
    EXPECT_GT(boss->shotsStarted(), 0) << "it fires from the start";

    Break("Shield1");
    // No frame runs between the hit and these checks: the ruin must leave the lock-on list and
    // lose its waypoint within the damage call itself. The step stays at 0 because Shield2 still
    // stands.
    EXPECT_EQ(boss->currentStepNumber(), 0);
    EXPECT_FALSE(Lockable("Shield1")) << "a ruin is no target";
    EXPECT_FALSE(Pointed("Shield1"));
    Break("Shield2");
    EXPECT_EQ(boss->currentStepNumber(), 1);
    // One frame passes before the new stage's targets and waypoints are read.
    Frames(1);
    for (const char* p : {"Hangar", "Door"}) {
        EXPECT_TRUE(Lockable(p)) << p;
        EXPECT_TRUE(Pointed(p)) << p;
    }
    EXPECT_FALSE(Lockable("Core"));
    // Unconditional now: it spawns wherever the player is.
    player->transform().setPosition({0, 0, 200});
    // With one enemy per second, 2.1 seconds is enough for both; the extra 0.1 keeps the check off
    // the exact moment of a spawn.
    Seconds(2 * kDelay + 0.1f);
    EXPECT_EQ(Squad("Hangar"), 2);

    Break("Hangar");
    EXPECT_FALSE(SpawnerOf("Hangar")->canSpawn) << "shut down as a barrack's";
    // Walks a copy of the list, because a death takes the enemy out of the spawner's own list at
    // once and would upset the loop.
    for (const eng::Ref<Damageable>& e : std::vector(SpawnerOf("Hangar")->spawnedEnemies()))
        e->TakeDamage(1000);
    Seconds(3 * kDelay);
    EXPECT_EQ(Squad("Hangar"), 0) << "no refill after the hangar broke";
    Break("Door");
    EXPECT_EQ(boss->currentStepNumber(), 2);
    EXPECT_TRUE(Pointed("Core"));

    Break("Core");
    EXPECT_TRUE(boss->isDead());
    // Taken right after the death; five more seconds must leave the count as it is.
    const int shots = boss->shotsStarted();
    Seconds(5);
    EXPECT_EQ(boss->shotsStarted(), shots) << "no more fire once dead";
    EXPECT_EQ(map->currentEnemyCount(), 0);
}

TEST_F(BossTest, AStageWithNothingLeftWhenItBeginsEndsAtOnce) {
    const struct {
        const char* name;
        std::vector<std::vector<PartSetup>> stages;
        std::vector<const char*> brokenFirst;  // before stage 0's last part
        bool deadAtStageZerosEnd;
    } cases[] = {
        {"later stage broken while locked", {{{"A"}}, {{"B"}, {"C"}}}, {"B", "C"}, true},
        {"a middle stage without parts", {{{"A"}}, {}, {{"C"}}}, {}, false},
        {"a later stage partly broken", {{{"A"}}, {{"B"}, {"C"}}}, {"B"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BossEnemy* boss = Boss(c.stages);
        // Parts of a locked stage can be broken early. That must not move the boss on: the step is
        // still 0 until A falls.
        for (const char* p : c.brokenFirst) Break(p);
        EXPECT_EQ(boss->currentStepNumber(), 0);
        Break("A");
        // In the first case stage 1 has lost both B and C by now, so the boss dies along with
        // stage 0. In the second, the empty stage 1 is passed over and C's stage begins. In the
        // third, C is still standing and keeps stage 1 open.
        EXPECT_EQ(boss->isDead(), c.deadAtStageZerosEnd);
        if (!c.deadAtStageZerosEnd) {
            EXPECT_TRUE(Pointed("C"));
            Break("C");
            if (!boss->isDead()) Break("B");
            EXPECT_TRUE(boss->isDead());
        }
        world.Destroy(&boss->gameObject());
        // Lets the old boss go before the next case, since A, B and C are used again and parts are
        // found by name.
        Frames(1);
    }
}

// A weapon slot fires when the shoot point of the same index exists, so one point silences slot 1
// and a third point changes nothing for these two slots.
TEST_F(BossTest, ItFiresFromTheShootPointsThatExist) {
    const struct {
        int shootPoints;
        bool armed;
        bool slot0Fires, slot1Fires;
    } cases[] = {{2, true, true, true},
                 {1, true, true, false},
                 {0, true, false, false},
                 {3, true, true, true},
                 {2, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shootPoints << " points, armed " << c.armed);
        BossEnemy* boss = Boss({{{"Core"}}}, c.shootPoints, c.armed);
        Seconds(4);
        SkillManager* m = boss->_skillManager.get();
        // No case has slot 1 firing without slot 0, so slot 0's expectation also tells whether
        // there were shots at all.
        EXPECT_EQ(boss->shotsStarted() > 0, c.slot0Fires);
        // An unarmed boss has no manager and skips the loop. An armed one must hold both skills
        // even when points are missing, so the difference is in firing and not in equipping.
        for (int slot = 0; m && slot < 2; ++slot) {
            BaseSkill* s = m->GetSkill(slot);
            ASSERT_TRUE(s);
            const bool fired = s->cooldownComponent._lastUsedTime > 0;
            EXPECT_EQ(fired, slot == 0 ? c.slot0Fires : c.slot1Fires) << "slot " << slot;
        }
        world.Destroy(&boss->gameObject());
        Frames(1);
    }
}

TEST_F(BossTest, BothWeaponsShareOneRandomRate) {
    BossEnemy* boss = Boss({{{"Core"}}});
    SkillManager* m = boss->_skillManager.get();
    SO_Skill* so = m->GetSkillSO(0);
    ASSERT_TRUE(so && so->skill);
    // The unmodified cooldown, read from the skill's own asset rather than from the equipped
    // instances.
    const float base = so->skill->GetComponent<BaseSkill>()->cooldownComponent.cooldownTime;
    const float a = m->GetSkill(0)->cooldownComponent.cooldownTime;
    const float b = m->GetSkill(1)->cooldownComponent.cooldownTime;
    // Exact equality is intended: one random rate must be applied to both slots. With a base of 2
    // seconds, for example, both could be 1.4, and the allowed range would be 1 to 3.
    EXPECT_EQ(a, b);
    EXPECT_GE(a, 0.5f * base);
    EXPECT_LE(a, 1.5f * base);
}

TEST_F(BossTest, ABrokenPartDropsWhatHungOnItsJoint) {
    auto t = world.CreateTemplate("Walker");
    eng::Object* stage = world.CreateObject("Stage0", t.get());
    eng::Object* leg = Part(*stage, {"Leg"}, 0);
    // Raised to 6 so that the plate has room to drop.
    leg->transform().setLocalPosition({0, 6, 0});
    eng::Object* joint = world.CreateObject("Knee", leg);
    // The plate hangs under the joint, so it has to be moved elsewhere before the joint is
    // destroyed or it would go with it.
    eng::Object* plate = world.CreateObject("Plate", joint);
    plate->transform().setLocalPosition({0, 0, 1.5f});
    auto* plateBody = plate->AddComponent<eng::Rigidbody>();
    plateBody->setIsKinematic(true);
    plate->AddComponent<eng::BoxCollider>()->setSize({1, 1, 0.2f});
    auto* look = leg->AddComponent<eng::MeshRenderer>();
    eng::Object* fx = world.CreateObject("Blast", leg);
    auto* blast = fx->AddComponent<eng::ParticleSystem>();
    auto* health = leg->GetComponent<DamageableBossPart>();
    health->_joint = eng::RefOf(joint);
    health->_attachedChildren = {eng::RefOf(plateBody)};
    health->_changeTextureOnDestroyed = true;
    health->_partRenderers = {eng::RefOf(look)};
    eng::Material ruined;
    ruined.color = {0.1f, 0.1f, 0.1f, 1};
    health->_destroyedMaterials = {ruined};
    health->_explosionVFX = eng::RefOf(blast);
    auto* boss = t->AddComponent<BossEnemy>();
    boss->steps[0] = eng::RefOf(stage->AddComponent<BossStep>());
    eng::Object* o = world.Instantiate(*t, &map->gameObject());
    Frames(2);

    // Child 0 of the walker is the stage, and child 0 of the stage is the leg. The pointers made
    // above belong to the template, so the copy's parts are fetched again.
    eng::Object* legCopy = o->child(0)->child(0);
    auto* part = legCopy->GetComponent<DamageableBossPart>();
    eng::Rigidbody* falling = part->_attachedChildren[0].get();
    ASSERT_TRUE(falling);
    const float startY = falling->gameObject().transform().position().y;
    part->TakeDamage(1000);
    // The joint's removal is checked after a frame.
    Frames(1);
    EXPECT_FALSE(legCopy->destroying()) << "the ruin stays";
    EXPECT_EQ(part->_joint.get(), nullptr) << "the joint is gone";
    EXPECT_FALSE(falling->isKinematic());
    EXPECT_EQ(falling->gameObject().parent(), &map->gameObject());
    EXPECT_EQ(part->_explosionVFX->gameObject().parent(), &map->gameObject());
    EXPECT_TRUE(part->_explosionVFX->isPlaying());
    EXPECT_EQ(legCopy->GetComponent<eng::MeshRenderer>()->material, ruined);
    Seconds(0.5f);
    // Half a second of free fall under ordinary gravity is about 1.2 units, so 0.5 leaves a wide
    // margin.
    EXPECT_LT(falling->gameObject().transform().position().y, startY - 0.5f) << "it falls";
    // The leg is the only part of the only stage, so breaking it also ends the boss.
    EXPECT_TRUE(o->GetComponent<BossEnemy>()->isDead());
}

TEST_F(BossTest, WithoutAJointNothingFallsOff) {
    BossEnemy* boss = Boss({{{"Core"}}});
    eng::Object* core = &PartNamed("Core")->gameObject();
    eng::Object* bolt = world.CreateObject("Bolt", core);
    auto* rb = bolt->AddComponent<eng::Rigidbody>();
    rb->setIsKinematic(true);
    // Lists an attached body but sets no joint, and does so on the live part. Breaking it must
    // leave the bolt kinematic and still parented to the core.
    core->GetComponent<DamageableBossPart>()->_attachedChildren = {eng::RefOf(rb)};
    Break("Core");
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(bolt->parent(), core);
    EXPECT_TRUE(boss->isDead());
}

}  // namespace
}  // namespace level_test
