// The stat multipliers: floored at their base, announced on every change,
// and the health one moving the player's life maximum.
#include "player_entity_fixture.h"

namespace {

TEST(StatMultTest, ChangesClampAtTheBaseAndAlwaysAnnounce) {
    struct Case {
        const char* name;
        std::vector<float> changes;  // positive: Add, negative: Remove
        float expected;
    } cases[] = {
        {"add", {0.5f}, 1.5f},
        {"add then remove", {0.5f, -0.2f}, 1.3f},
        {"remove at the base", {-0.5f}, 1.f},
        {"remove past the base", {0.3f, -1.f}, 1.f},
        {"stacked bonuses", {0.25f, 0.25f, -0.25f}, 1.25f},
    };
    for (const Case& c : cases) {
        StatMult m(1, StatType::Attack);
        std::vector<StatType> announced;
        auto id = StatMult::OnAnyChange().AddListener([&](StatType t) { announced.push_back(t); });
        for (float d : c.changes) d > 0 ? m.Add(d) : m.Remove(-d);
        StatMult::OnAnyChange().RemoveListener(id);
        EXPECT_FLOAT_EQ(m.Value(), c.expected) << c.name;
        EXPECT_EQ(announced, std::vector<StatType>(c.changes.size(), StatType::Attack)) << c.name;
    }
}

TEST_F(PlayerEntityTest, HealthMultiplierMovesTheLifeMaximumNotTheLife) {
    Build();
    ASSERT_FLOAT_EQ(player->LifeMax(), 100);
    player->playerStats.healthMultiplier.Add(0.5f);
    EXPECT_FLOAT_EQ(player->LifeMax(), 150);
    EXPECT_FLOAT_EQ(player->Life(), 100);
    player->Heal(50);
    ASSERT_FLOAT_EQ(player->Life(), 150);
    // Back to 100 even with the life above it.
    player->playerStats.healthMultiplier.Remove(0.5f);
    EXPECT_FLOAT_EQ(player->LifeMax(), 100);
    EXPECT_FLOAT_EQ(player->Life(), 150);
    // The other stats leave the life alone; the shots read the attack one.
    player->playerStats.flySpeedMultiplier.Add(1);
    player->playerStats.attackMultiplier.Add(0.25f);
    EXPECT_FLOAT_EQ(player->LifeMax(), 100);
    const IPlayerCombatState* combat = player;
    EXPECT_FLOAT_EQ(combat->AttackMultiplierValue(), 1.25f);
    EXPECT_FALSE(combat->IsInFastFlight());
    // A respawn keeps the bonuses.
    player->TakeDamage(1000);
    game->setState(Game::States::Home);
    EXPECT_FLOAT_EQ(player->playerStats.attackMultiplier.Value(), 1.25f);
}

}  // namespace
