// The sandbox's target dummies from content: lockable, hurt by shots, down at
// zero and up again later; one walks back and forth, one hides behind a wall.
#include "camera/target_lock/target_dummy.h"
#include "combat/life_bar.h"
#include "fire_world.h"

namespace fire_test {
namespace {

class Dummies : public FireWorld {
  protected:
    // Moves the root of the spawned tree, while the dummy returned may sit on a child of it.
    // Returns null if the template gave no object or holds no dummy.
    TargetDummy* SpawnAt(const std::string& path, const glm::vec3& pos) {
        eng::Object* o = Spawn(path);
        if (!o) return nullptr;
        o->transform().setPosition(pos);
        return o->GetComponentInChildren<TargetDummy>();
    }
};

TEST_F(Dummies, AStandingDummyDiesOnceAndStandsUpAgain) {
    // The root goes 1.2 m below the middle of the view, which leaves the dummy's upper part in the
    // centre where the lock looks for it.
    TargetDummy* d = SpawnAt("Templates/Dummies/DummyStanding",
                             AtViewport(0.5f, 0.5f, 10) - glm::vec3(0, 1.2f, 0));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->gameObject().layer(), CombatLayers::kEnemy);
    Seconds(0.3f);
    auto* lockable = d->gameObject().GetComponent<EntityTargetableTPS>();
    ASSERT_EQ(lockManager->target(), lockable);
    EXPECT_EQ(TargetDamageable(lockManager->target()), d);

    int deaths = 0, globalDeaths = 0;
    d->OnDeath.AddListener([&](Damageable&) { ++deaths; });
    Damageable::OnDeathGlobal().AddListener([&](Damageable&) { ++globalDeaths; }, this);
    d->TakeDamage(d->LifeMax() / 2);
    Seconds(0.3f);
    auto* bar = d->gameObject().GetComponentInChildren<LifeBar>();
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->sliderValue(), 0.5f);
    // Together with the first half this overshoots zero. The further hit of 1 lands on a dead
    // dummy, so both counters and the log line must still show a single death.
    d->TakeDamage(d->LifeMax());
    d->TakeDamage(1);  // already down
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(globalDeaths, 1);
    EXPECT_EQ(world.log().count("[TargetDummy] " + d->gameObject().name() + " is down"), 1u);
    Damageable::OnDeathGlobal().RemoveListener(this);
    // Down: no longer a target.
    Frames(1);
    EXPECT_EQ(lockManager->target(), nullptr);
    EXPECT_TRUE(lockManager->potentialTargets().empty());

    // The extra 0.3 s gives the lock time to pick the dummy up again, the same wait as after
    // spawning.
    Seconds(d->respawnDelay + 0.3f);
    EXPECT_FALSE(d->IsDead());
    EXPECT_FLOAT_EQ(d->Life(), d->LifeMax());
    EXPECT_EQ(lockManager->target(), lockable);
}

TEST_F(Dummies, TheMovingDummyWalksItsStretchBackAndForth) {
    TargetDummy* d = SpawnAt("Templates/Dummies/DummyMoving", {0, -1, 10});
    ASSERT_TRUE(d);
    const float stretch = glm::length(d->patrolOffset);
    ASSERT_GT(stretch, 0);
    const glm::vec3 start = d->transform().position();
    float farthest = 0;
    bool cameBack = false;
    // Enough frames for one round trip, plus five for rounding and the turn. A stretch of 4 m at 2
    // m/s with frames of 0.02 s would give 200 + 5.
    for (int i = 0; i < int(2 * stretch / d->patrolSpeed / kDt) + 5; ++i) {
        Frames(1);
        const float along = glm::length(d->transform().position() - start);
        EXPECT_LE(along, stretch + 1e-3f);
        farthest = std::max(farthest, along);
        // Being near the start counts only once the far end has been reached; otherwise the first
        // frames would already pass as a return.
        cameBack |= farthest > stretch - 0.1f && along < 0.1f;
    }
    EXPECT_GT(farthest, stretch - 0.1f);
    EXPECT_TRUE(cameBack);
}

TEST_F(Dummies, TheDummyBehindTheWallIsNeverChosen) {
    // The wall stands between the camera and the dummy.
    eng::Object* group = Spawn("Templates/Dummies/DummyBehindWall");
    ASSERT_TRUE(group);
    group->transform().setPosition({0, -1.2f, 10});
    Seconds(0.5f);
    // The dummy must be a candidate here. Without this check the test would also pass if the dummy
    // had never been registered, and the wall would prove nothing.
    ASSERT_EQ(lockManager->potentialTargets().size(), 1u);
    EXPECT_EQ(lockManager->FindBestLockTarget(), nullptr);
    EXPECT_EQ(lockManager->target(), nullptr);
}

}  // namespace
}  // namespace fire_test
