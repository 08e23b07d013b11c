// Health: the order and count of the damage and death events, clamping, and
// what a dead object still accepts.
#include "combat_world.h"

namespace combat_test {
namespace {

// Records every event of one Damageable (and the global death) as text.
struct EventLog {
    std::vector<std::string> lines;
    // Listens from construction on, so earlier changes are not in the log. All four listeners use
    // this as their key, which is how the destructor finds them again.
    explicit EventLog(Damageable& d) : target(d) {
        d.OnTakeDamage.AddListener(
            [this](Damageable&, Damageable* a) { lines.push_back(a ? "hurt by" : "hurt"); }, this);
        d.OnDeath.AddListener(
            [this](Damageable& dead) {
                // Reads the aggressor while the event runs, so "death by" also proves that it was
                // set before the listeners were called.
                lines.push_back(dead.lastAggressor() ? "death by" : "death");
            },
            this);
        d.OnLifeChange.AddListener(
            [this](float n, float o) { lines.push_back("life " + Num(n) + " <- " + Num(o)); },
            this);
        // This event is shared by all Damageables: the death of another one would be logged here
        // too.
        Damageable::OnDeathGlobal().AddListener(
            [this](Damageable&) { lines.push_back("global death"); }, this);
    }
    // The global event outlives the log, and a listener left on it would write into a destroyed
    // object. The target must still exist here, so a log is declared after its Damageable.
    ~EventLog() {
        target.OnTakeDamage.RemoveListener(this);
        target.OnDeath.RemoveListener(this);
        target.OnLifeChange.RemoveListener(this);
        Damageable::OnDeathGlobal().RemoveListener(this);
    }
    // Cuts off the fraction, so tests that compare lines use whole life values.
    static std::string Num(float v) { return std::to_string(int(v)); }
    Damageable& target;
};

using DamageableTest = CombatWorld;

TEST_F(DamageableTest, WakesWithFullLife) {
    auto tmpl = world.CreateTemplate("Crate");
    // Only the maximum is set on the template; the instance fills its life from it on waking.
    tmpl->AddComponent<Damageable>()->SetLifeMax(30);
    auto* d = world.Instantiate(*tmpl)->GetComponent<Damageable>();
    EXPECT_EQ(d->Life(), 30);
    EXPECT_EQ(d->LifeMax(), 30);
    EXPECT_FALSE(d->IsDead());
}

TEST_F(DamageableTest, HitsThenKillingHitRaiseEachEventOnce) {
    Damageable* d = Enemy("Troop", {0, 0, 0}, 10, false);
    Damageable* aggressor = Enemy("Other", {5, 0, 0}, 10, false);
    EventLog log(*d);
    d->TakeDamage(4, aggressor);
    d->TakeDamage(6, nullptr);    // exactly to 0
    d->TakeDamage(3, aggressor);  // dead: nothing at all
    // On the killing hit both death events come before the life change. It reads "death" and not
    // "death by" because its null aggressor replaces the one of the first hit.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hurt by", "life 6 <- 10", "death",
                                                   "global death", "life 0 <- 6"}));
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(d->Life(), 0);
}

TEST_F(DamageableTest, LifeIsClampedBothWays) {
    struct Case {
        float start, damage, expected;
        bool dead;
    };
    const Case cases[] = {
        {10, 25, 0, true},    // overkill
        {10, -5, 10, false},  // a negative damage heals, not beyond the maximum
        {4, -3, 7, false},
        {10, 0, 10, false},  // a zero hit still counts as a hit
    };
    for (const Case& c : cases) {
        Damageable* d = Enemy("Troop", {0, 0, 0}, 10, false);
        // The maximum stays 10 in each row; only the starting life differs. So 4 - (-3) gives 7,
        // while 10 - (-5) would give 15 and is held at 10.
        d->SetLife(c.start);
        d->TakeDamage(c.damage);
        EXPECT_EQ(d->Life(), c.expected) << c.start << " - " << c.damage;
        EXPECT_EQ(d->IsDead(), c.dead) << c.start << " - " << c.damage;
    }
}

TEST_F(DamageableTest, HealCapsAtMaxAndDeadStayDead) {
    Damageable* d = Enemy("Troop", {0, 0, 0}, 10, false);
    d->TakeDamage(7);
    EventLog log(*d);
    d->Heal(2);
    // 5 + 50 is capped at 10, and the event reports the capped value, not the sum.
    d->Heal(50);
    EXPECT_EQ(d->Life(), 10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"life 5 <- 3", "life 10 <- 5"}));

    d->TakeDamage(10);
    log.lines.clear();
    d->Heal(5);
    EXPECT_EQ(d->Life(), 0);
    EXPECT_TRUE(log.lines.empty());
    // SetLife works dead or not, without clamping; the respawn clears the flag itself.
    d->SetLife(42);
    EXPECT_EQ(d->Life(), 42);
    EXPECT_TRUE(d->IsDead());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"life 42 <- 0"}));
}

TEST_F(DamageableTest, SetLifeZeroDoesNotKillAndSetLifeMaxKeepsLife) {
    Damageable* d = Enemy("Troop", {0, 0, 0}, 10, false);
    EventLog log(*d);
    // Reaching 0 this way is not a death: the flag comes from TakeDamage or Die. The single logged
    // line also shows that SetLifeMax raises no life event.
    d->SetLife(0);
    EXPECT_FALSE(d->IsDead());
    d->SetLifeMax(4);
    EXPECT_EQ(d->LifeMax(), 4);
    EXPECT_EQ(d->Life(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"life 0 <- 10"}));
}

TEST_F(DamageableTest, DieDirectlyRaisesOnlyTheOwnDeath) {
    Damageable* d = Enemy("Troop", {0, 0, 0}, 10, false);
    Damageable* killer = Enemy("Boss", {5, 0, 0}, 10, false);
    EventLog log(*d);
    d->Die(killer);
    // No global death and no life change: those two come with the damage path, so code listening
    // to them does not hear a direct Die.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"death by"}));
    EXPECT_EQ(d->lastAggressor(), killer);
    EXPECT_TRUE(d->IsDead());
}

TEST_F(DamageableTest, MapDropsAnEnemyWhenItDies) {
    int changes = 0;
    Map::OnEnemyCountChanged().AddListener([&changes] { ++changes; }, this);
    Damageable* a = Enemy("A", {0, 0, 0}, 10);
    Damageable* b = Enemy("B", {3, 0, 0}, 10);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(map->currentEnemyCount(), 2);

    a->TakeDamage(100);
    EXPECT_EQ(changes, 3);
    // Stops the test here if the count is wrong, before index 0 is read from the list.
    ASSERT_EQ(map->currentEnemyCount(), 1);
    EXPECT_EQ(map->listEnemies()[0].get(), b);
    // The total counts enemies ever added and doesn't drop with a death, unlike the current count.
    EXPECT_EQ(map->totalEnemyCount, 2);
    EXPECT_EQ(a->OnDeath.listenerCount(), 0u);

    // Once the map is gone its listener is too.
    world.DestroyImmediate(&map->gameObject());
    EXPECT_EQ(b->OnDeath.listenerCount(), 0u);
    // b dies with no map listening, so the count of changes stays at 3: two additions and one
    // death.
    b->TakeDamage(100);
    EXPECT_EQ(changes, 3);
    // The event is static and the listener holds a reference to the local counter, so it must be
    // removed before the test returns.
    Map::OnEnemyCountChanged().RemoveListener(this);
}

}  // namespace
}  // namespace combat_test
