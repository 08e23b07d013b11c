// Barracks and their spawners: the squad fills one enemy per delay while the
// player is near, refills after a death, and stops for good with the barrack.
#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_barrack.h"
#include "combat/enemies/enemy_spawner.h"
#include "enemy_world.h"

namespace level_test {
namespace {

// Checks when a barrack's spawner adds to its squad, using a bare enemy template and a player who
// is moved in and out of range. The barrack is built on a template and instantiated under the map,
// and the fixture keeps the copy's spawner for the squad helpers. Squad size is read from the
// spawner's list, while the number alive is counted across the world, so the tests can tell a lost
// member from a stopped spawner. Waits run slightly past whole delays to stay clear of the exact
// moment of a spawn.
class SpawnerTest : public ::testing::Test, public LevelWorld {
  protected:
    static constexpr float kDelay = 2;
    static constexpr float kRadius = 10;

    SpawnerTest() : LevelWorld(false) {
        AddGameAndMap();
        AddPlayer({0, 0, 40});
        grunt = world.CreateTemplate("Grunt");
        grunt->setLayer(CombatLayers::kEnemy);
        grunt->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        grunt->AddComponent<eng::CapsuleCollider>()->setCenter({0, 1, 0});
        grunt->AddComponent<SkillManager>();
        grunt->AddComponent<Enemy>()->SetLifeMax(10);
    }

    // A barrack at the origin whose spawner has the given radius.
    EnemyBarrack* Barrack(float radius, int maxUnit = 3) {
        auto t = world.CreateTemplate("Barrack");
        t->setLayer(CombatLayers::kEnemy);
        t->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        t->AddComponent<eng::BoxCollider>()->setSize({4, 4, 4});
        t->AddComponent<eng::SphereCollider>()->setIsTrigger(true);
        t->AddComponent<EntityTargetableTPS>();
        auto* b = t->AddComponent<EnemyBarrack>();
        b->SetLifeMax(100);
        auto* visual = world.CreateObject("Visual", t.get());
        auto* ruin = world.CreateObject("Ruin", t.get());
        b->_visual = eng::RefOf(visual);
        b->_visualDamaged = eng::RefOf(ruin);
        auto* point = world.CreateObject("SpawnPoint", t.get());
        // The barrack sits at the origin, so its enemies appear at (0, 0, 4).
        point->transform().setLocalPosition({0, 0, 4});
        auto* s = t->AddComponent<EnemySpawner>();
        s->_spawnDelay = kDelay;
        s->_maxUnit = maxUnit;
        // A radius of -1 makes the spawner run without regard to the player.
        s->_startSpawnTriggerRadius = radius;
        s->_enemyTemplate = grunt;
        s->_spawnPoint = eng::RefOf(point);
        eng::Object* o = world.Instantiate(*t, &map->gameObject());
        spawner = o->GetComponent<EnemySpawner>();
        return o->GetComponent<EnemyBarrack>();
    }
    int Squad() const { return int(spawner->spawnedEnemies().size()); }
    // Counts living enemies in the whole world, whether or not a spawner still lists them. The
    // barrack itself is not included.
    int Alive() const {
        int n = 0;
        for (auto* e : world.FindObjectsOfType<Enemy>()) n += !e->IsDead();
        return n;
    }
    // A death removes the entry at once and the rest move up, so calling Kill(0) twice kills two
    // different enemies.
    void Kill(int index) { spawner->spawnedEnemies()[size_t(index)]->TakeDamage(1000); }
    void PlayerAt(float z) { player->transform().setPosition({0, 0, z}); }

    std::shared_ptr<eng::Object> grunt;
    EnemySpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, ThePlayerWalkingInFillsTheSquadOneEnemyPerDelay) {
    Barrack(kRadius);
    Seconds(1);
    EXPECT_EQ(Squad(), 0) << "nothing while the player is away";
    PlayerAt(5);
    // Gives physics a frame to notice the player inside the sphere before timing begins.
    Frames(1);
    const struct {
        float after;
        // Each wait adds to the last, so the checks fall at 1.9, 2.1, 4.1, 6.1 and 12.1 seconds.
        // Spawns come at about 2, 4 and 6, and the final wait shows that a full squad stops at 3.
        int squad;
    } timeline[] = {{1.9f, 0}, {0.2f, 1}, {2.f, 2}, {2.f, 3}, {6.f, 3}};
    for (const auto& t : timeline) {
        Seconds(t.after);
        EXPECT_EQ(Squad(), t.squad) << "at +" << t.after << " s";
    }
    EXPECT_EQ(Alive(), 3);
    auto* first = spawner->spawnedEnemies()[0].get();
    EXPECT_EQ(first->gameObject().parent(), map->enemiesFolder.get());
    EXPECT_NEAR(glm::distance(first->transform().position(), glm::vec3(0, 0, 4)), 0, 1e-3f);
    EXPECT_EQ(map->currentEnemyCount(), 4) << "the barrack and its squad";
}

TEST_F(SpawnerTest, DeathsInAFullSquadAreReplacedOnePerDelay) {
    Barrack(kRadius);
    PlayerAt(5);
    // Spawns at about 2, 4 and 6 seconds fill the squad of three by now.
    Seconds(6.5f);
    ASSERT_EQ(Squad(), 3);
    Kill(0);
    EXPECT_EQ(Squad(), 2);
    Seconds(kDelay + 0.1f);
    EXPECT_EQ(Squad(), 3);
    Kill(0);
    Kill(0);  // two at once: still one per delay
    EXPECT_EQ(Squad(), 1);
    // Two places are free, but 2.1 seconds brings one enemy. The second needs another full delay.
    Seconds(kDelay + 0.1f);
    EXPECT_EQ(Squad(), 2);
    Seconds(kDelay);
    EXPECT_EQ(Squad(), 3);
}

TEST_F(SpawnerTest, ADeathWhileThePlayerIsAwayWaitsForTheirReturn) {
    Barrack(kRadius);
    PlayerAt(5);
    Seconds(6.5f);
    ASSERT_EQ(Squad(), 3);
    PlayerAt(40);
    Seconds(0.5f);
    Kill(0);
    // Six seconds would cover three spawns if the player were near, so the gap stays open because
    // they are away.
    Seconds(3 * kDelay);
    EXPECT_EQ(Squad(), 2);
    PlayerAt(5);
    // The return starts a fresh delay of 2 seconds, with 0.2 to spare.
    Seconds(kDelay + 0.2f);
    EXPECT_EQ(Squad(), 3);
}

TEST_F(SpawnerTest, AnUnconditionalSpawnerIgnoresThePlayer) {
    Barrack(-1);
    Frames(1);
    EXPECT_EQ(Squad(), 1) << "one on its first frame";
    // The first enemy comes without a delay and the others follow 2 seconds apart, so the squad is
    // full after about 4 seconds.
    Seconds(kDelay + 0.1f);
    EXPECT_EQ(Squad(), 2);
    Seconds(kDelay);
    EXPECT_EQ(Squad(), 3);
    Seconds(2 * kDelay);
    EXPECT_EQ(Squad(), 3);
}

TEST_F(SpawnerTest, TheBarracksDeathShutsItsSpawnerForGood) {
    EnemyBarrack* b = Barrack(kRadius);
    PlayerAt(5);
    // Two enemies are out, at about 2 and 4 seconds, and the third is due at 6. The barrack dies
    // with that spawn pending.
    Seconds(4.5f);
    ASSERT_EQ(Squad(), 2);  // the third is on its way
    b->TakeDamage(1000);
    EXPECT_TRUE(b->IsDead());
    EXPECT_FALSE(spawner->canSpawn);
    EXPECT_FALSE(b->_visual->activeSelf());
    EXPECT_TRUE(b->_visualDamaged->activeSelf());
    EXPECT_FALSE(b->gameObject().destroying()) << "the ruin stays";
    // The lock-on component is gone after a frame, though the barrack object remains.
    Frames(1);
    EXPECT_EQ(b->gameObject().GetComponent<EntityTargetableTPS>(), nullptr)
        << "off the lock-on list";
    Seconds(3 * kDelay);
    EXPECT_EQ(Squad(), 2) << "the waiting spawn was called off";
    EXPECT_EQ(Alive(), 2) << "its squad lives on";
    Kill(0);
    Kill(0);
    // Deaths would normally call for replacements, so an empty squad after three delays shows that
    // the shutdown is lasting.
    Seconds(3 * kDelay);
    EXPECT_EQ(Squad(), 0);
    EXPECT_EQ(Alive(), 0);
    EXPECT_EQ(map->currentEnemyCount(), 0);
}

TEST_F(SpawnerTest, ASpawnerWithoutASphereSaysSo) {
    auto t = world.CreateTemplate("Lonely");
    t->AddComponent<EnemySpawner>();
    // The message must appear during instantiation, since no frame runs. It ends with the object's
    // name, which tells which spawner lacks its sphere.
    world.Instantiate(*t);
    EXPECT_TRUE(world.log().contains("[EnemySpawner] Cant GetComponent SphereCollider. Lonely"));
}

}  // namespace
}  // namespace level_test
