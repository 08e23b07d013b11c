// Life and death of the player: the kill floor ends the run once, damage
// while invincible is ignored, and the retry at Home brings the player back
// at the spawn with its skills and in its walking states.
#include <algorithm>

#include "player_entity_fixture.h"
#include "render/particle_system.h"

namespace {

int Count(const std::vector<Game::States>& v, Game::States s) {
    return int(std::count(v.begin(), v.end(), s));
}

TEST_F(PlayerEntityTest, KillFloorEndsTheRunOnce) {
    Build();
    ASSERT_EQ(game->state(), Game::States::Playing);
    armor->EquipArmor(true);
    // Past the floor's edge: nothing under the player but the kill floor.
    motor->SetPosition({40, 5, 0});
    ASSERT_LT(FramesUntil([&] { return player->IsDead(); }, 400), 400);
    EXPECT_EQ(game->state(), Game::States::Lose);
    EXPECT_FLOAT_EQ(player->Life(), 0);
    EXPECT_FALSE(Body().activeSelf());
    EXPECT_FALSE(motor->enabled());
    EXPECT_FALSE(armor->IsWearingArmor());
    // The explosion plays under the Game object, then goes.
    eng::Object* boom = game->gameObject().Find("DeathVFX");
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->activeSelf());
    ASSERT_NE(boom->GetComponent<eng::ParticleSystem>(), nullptr);
    EXPECT_TRUE(boom->GetComponent<eng::ParticleSystem>()->isPlaying());
    Frames(160);
    EXPECT_EQ(game->gameObject().Find("DeathVFX"), nullptr);
    EXPECT_EQ(Count(gameStates, Game::States::Lose), 1);
    // Lying on the floor, dead: no second death.
    player->TakeDamage(1000);
    EXPECT_EQ(Count(gameStates, Game::States::Lose), 1);
}

TEST_F(PlayerEntityTest, InvincibleIgnoresDamageEntirely) {
    Build();
    int hurt = 0;
    player->OnTakeDamage.AddListener([&](Damageable&, Damageable*) { ++hurt; });
    player->SetInvincible(true);
    player->TakeDamage(1000);
    EXPECT_FLOAT_EQ(player->Life(), 100);
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(hurt, 0);
    EXPECT_TRUE(haptics().played().empty());
    player->SetInvincible(false);
    player->TakeDamage(30);
    EXPECT_FLOAT_EQ(player->Life(), 70);
    EXPECT_EQ(hurt, 1);
    EXPECT_EQ(haptics().played(), std::vector<eng::HapticPreset>{eng::HapticPreset::LightImpact});
}

TEST_F(PlayerEntityTest, RetryAtHomeRespawnsWithLifeSpawnAndSkills) {
    Build();
    skills->EquipSkill(Definition(ESkill::ChargedExplosiveShot), 2);
    eng::Ref<BaseSkill> before = eng::RefOf(skills->GetSkill(0));
    // Dies while flying, away from the spawn.
    armor->EquipArmor(true);
    motor->SetPosition({12, 4, 7});
    players->SetState(EPlayerState::Fly);
    Frames(3);
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::Fly);
    ASSERT_TRUE(armor->AreBoostersActive());
    player->TakeDamage(1000);
    ASSERT_EQ(game->state(), Game::States::Lose);
    playerChanges.clear();

    game->setState(Game::States::Home);
    EXPECT_FALSE(player->IsDead());
    EXPECT_FLOAT_EQ(player->Life(), player->LifeMax());
    EXPECT_TRUE(Body().activeSelf());
    EXPECT_TRUE(motor->enabled());
    EXPECT_NEAR(glm::distance(motor->TransientPosition(), glm::vec3(0, 0.05f, 0)), 0, 1e-4f);
    // Walking again without telling the HUD; the flight's exit ran.
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_TRUE(playerChanges.empty());
    EXPECT_FALSE(armor->AreBoostersActive());
    EXPECT_FALSE(animator->GetBool("IsFlying"));
    // The slots as they were, in fresh instances.
    EXPECT_EQ(Slots(), (std::vector<ESkill>{ESkill::SimpleShot, ESkill::NONE,
                                            ESkill::ChargedExplosiveShot}));
    EXPECT_NE(skills->GetSkill(0), before.get());
    EXPECT_EQ(store().GetString("SKILLMANAGER1", ""), R"({"listSkill":[4,0,3]})");

    // And it plays on from there.
    game->setState(Game::States::Playing);
    input().SetAxis("Vertical", 1);
    Frames(25);
    EXPECT_GT(motor->TransientPosition().z, 3);
    EXPECT_TRUE(motor->IsStableOnGround());
}

TEST_F(PlayerEntityTest, FirstFrameOfAFreshInstallEquipsTheDefaultSkill) {
    Build();
    EXPECT_EQ(Slots(), (std::vector<ESkill>{ESkill::SimpleShot, ESkill::NONE, ESkill::NONE}));
    EXPECT_TRUE(data->IsUnlockSkill(ESkill::SimpleShot));
    EXPECT_FALSE(data->GetSkillManagerSave());
    EXPECT_EQ(skills->Owner(), static_cast<IAnimatedSkillUser*>(player));
    EXPECT_EQ(KSBehaviour::player(world()), player);
}

TEST_F(PlayerEntityTest, InteractRaisesTheEffectThenTheInteraction) {
    Build();
    std::vector<std::string> order;
    player->OnInterract.AddListener([&] { order.push_back("interact"); });
    player->OnInterractEffect.AddListener([&] { order.push_back("effect"); });
    player->Interract();
    EXPECT_EQ(order, (std::vector<std::string>{"effect", "interact"}));
}

}  // namespace
