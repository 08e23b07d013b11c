// The five module kinds at work: their level rules (also when upgraded while
// equipped), the turret's shots at the locked target, the shield's
// invincibility, the nut multiplier's rounding, the shock wave's release and
// the regeneration's pace.
#include <cmath>
#include <functional>
#include <vector>

#include "combat/combat_effects.h"
#include "modules/module_nut_multiplier.h"
#include "modules/module_regen.h"
#include "modules/module_shield.h"
#include "modules/module_shock_wave.h"
#include "modules/module_turret.h"
#include "modules_world.h"
#include "render/mesh_renderer.h"

namespace {

using M = ModuleType;

// The equipped module's level-dependent value.
float Value(BaseModule* m) {
    if (auto* t = dynamic_cast<Module_Turret*>(m)) return t->TimeToReload();
    if (auto* s = dynamic_cast<Module_Shield*>(m)) return s->Duration();
    if (auto* n = dynamic_cast<Module_NutMultiplier*>(m)) return n->Multiplier();
    if (auto* w = dynamic_cast<Module_ShockWave*>(m)) return w->ShockWaveRadius();
    if (auto* r = dynamic_cast<Module_Regen*>(m)) return r->HealAmount();
    // NAN compares false with everything, so a null module or an unknown kind fails the
    // comparisons below instead of passing with some default.
    return NAN;
}

TEST_F(ModulesTest, LevelRulesApplyAtEquipAndOnUpgradeWhileEquipped) {
    const struct {
        M kind;
        int level;
        float atLevel, afterUpgrade;
    } cases[] = {
        {M::Turret, 1, 3.0f, 2.7f},        {M::Turret, 3, 2.4f, 2.1f}, {M::Shield, 1, 5.0f, 5.5f},
        {M::NutMultiplier, 2, 0.3f, 0.4f}, {M::ShockWave, 2, 12, 14},  {M::Regen, 3, 3, 4},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.kind) << " level " << c.level);
        SO_Module& so = Def(c.kind);
        // The level is written to the definition before equipping, so the first checks show that
        // the module takes it over at that moment. The turret's rule, for instance, is 3.0 s less
        // 0.3 s for each level above 1: 2.4 s at level 3.
        so._level = c.level;
        ASSERT_TRUE(Manager().Equip(c.kind, 0));
        BaseModule* m = Manager().GetModule(0);
        EXPECT_EQ(m->Level(), c.level);
        EXPECT_NEAR(Value(m), c.atLevel, 1e-4f);
        // Only the definition is upgraded. The same module pointer must report the new level and
        // value without being equipped again.
        so.AddLevel(1);
        EXPECT_EQ(m->Level(), c.level + 1);
        EXPECT_NEAR(Value(m), c.afterUpgrade, 1e-4f);
        ASSERT_TRUE(Manager().Unequip(0));
        // Gives the world a frame to finish removing the module before the next kind takes slot 0.
        Frame();
    }
}

TEST_F(ModulesTest, TurretReloadKeepsAPositiveFloor) {
    Build();
    SO_Module& so = Def(M::Turret);
    // The maximum is raised too, so that level 30 is a legal one. The plain rule would give 3.0 -
    // 29 * 0.3 = -5.7 s, which is where the minimum has to step in.
    so._maxLevel = 30;
    so._level = 30;
    ASSERT_TRUE(Manager().Equip(M::Turret));
    auto* t = Equipped<Module_Turret>(M::Turret);
    EXPECT_FLOAT_EQ(t->TimeToReload(), t->_minTimeToReload);
    EXPECT_GT(t->TimeToReload(), 0);
}

TEST_F(ModulesTest, TurretShootsOnlyTheLockedTargetWhenReloaded) {
    Build();
    // Without a lock the turret has nothing to aim at, although a dummy stands in the world. That
    // separates having a target from having one locked.
    ClearLock();
    ASSERT_TRUE(Manager().Equip(M::Turret));
    auto* t = Equipped<Module_Turret>(M::Turret);
    Damageable* dummy = Dummy();
    ASSERT_TRUE(dummy);
    // No target, however long: ready, and silent.
    Seconds(8);
    EXPECT_TRUE(t->IsReloaded());
    EXPECT_EQ(t->ShotsFired(), 0);
    EXPECT_FLOAT_EQ(dummy->Life(), dummy->LifeMax());
    TargetLockManager::Instance(world())->SetLockTarget(
        dummy->gameObject().GetComponent<EntityTargetableTPS>());
    Frame();
    // One frame is enough, as the reload finished long ago while there was no target.
    EXPECT_EQ(t->ShotsFired(), 1);
    EXPECT_FALSE(t->IsReloaded());
    // The gun has turned to the dummy.
    const glm::vec3 to =
        glm::normalize(dummy->transform().position() - t->_weaponRef->transform().position());
    Frames(5);
    // A dot product above 0.99 means the barrel points within about 8 degrees of the dummy.
    EXPECT_GT(glm::dot(t->_weaponRef->transform().forward(), to), 0.99f);
    // With the 3 s reload of level 1, two seconds and a few frames after the shot is still too
    // early. The further 1.1 s below passes the mark once and stays well short of a third shot.
    Seconds(2);
    EXPECT_LT(dummy->Life(), dummy->LifeMax()) << "the shot hit";
    EXPECT_EQ(t->ShotsFired(), 1) << "still reloading";
    Seconds(1.1f);
    EXPECT_EQ(t->ShotsFired(), 2);
}

TEST_F(ModulesTest, ShieldTakesTheTriggeringHitThenIgnoresHitsForItsDuration) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Shield));
    auto* s = Equipped<Module_Shield>(M::Shield);
    const float life = player->LifeMax();
    // Not charged yet: a hit is a hit.
    player->TakeDamage(1);
    EXPECT_FALSE(s->IsActive());
    Seconds(s->_timeToCharge + 0.1f);
    ASSERT_TRUE(s->IsCharged());
    player->TakeDamage(10);
    // The early hit of 1 and the triggering hit of 10 make 11: the shield comes up in answer to a
    // hit and does not undo it.
    EXPECT_FLOAT_EQ(player->Life(), life - 11) << "the triggering hit in full";
    EXPECT_TRUE(s->IsActive());
    EXPECT_TRUE(player->IsInvincible());
    // Time for the bubble to grow to its full scale of 3, which is checked next.
    Seconds(0.3f);
    eng::Object* bubble = s->gameObject().Find("ShieldBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_NEAR(bubble->transform().localScale().x, 3, 1e-3f);
    // Five hits half a second apart take 2.5 s. With the 0.3 s before them, 2.8 s of the shield
    // are used up, all without loss of life.
    for (int i = 0; i < 5; ++i) {
        player->TakeDamage(10);
        Seconds(0.5f);
    }
    EXPECT_FLOAT_EQ(player->Life(), life - 11);
    // Waits for what is left plus a tenth: for a duration of 5 s that is 2.3 s, so the check falls
    // 5.1 s after the shield went up.
    Seconds(s->Duration() - 2.8f + 0.1f);
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(player->IsInvincible());
    player->TakeDamage(10);
    // The next hit counts again, 11 + 10 = 21. It comes before a new charge can have built up, so
    // it raises no second shield.
    EXPECT_FLOAT_EQ(player->Life(), life - 21);
    Seconds(0.5f);
    EXPECT_EQ(s->gameObject().Find("ShieldBubble"), nullptr);
}

TEST_F(ModulesTest, AKillingHitDoesNotRaiseTheShield) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Shield));
    auto* s = Equipped<Module_Shield>(M::Shield);
    Seconds(s->_timeToCharge + 0.1f);
    ASSERT_TRUE(s->IsCharged());
    // Damage of exactly the remaining life is the boundary case: it must count as a killing hit,
    // even though the shield was charged.
    player->TakeDamage(player->Life());
    EXPECT_TRUE(player->IsDead());
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(player->IsInvincible());
}

TEST_F(ModulesTest, UnequippingTheShieldLeavesNoShieldBehind) {
    const struct {
        bool active;  // unequipped while its bubble is up
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active ? "active" : "charged");
        // Each case starts from a new launch, so no charge, damage or listener is carried over
        // from the one before.
        FreshLaunch();
        Build();
        ASSERT_TRUE(Manager().Equip(M::Shield, 0));
        auto* s = Equipped<Module_Shield>(M::Shield);
        Seconds(s->_timeToCharge + 0.1f);
        if (c.active) player->TakeDamage(1);
        // Confirms the starting point: only the case that took a hit has its shield up when the
        // module is removed.
        ASSERT_EQ(player->IsInvincible(), c.active);
        ASSERT_TRUE(Manager().Unequip(0));
        player->TakeDamage(1);  // in the same frame: the leaving shield does not take it
        Frame();
        EXPECT_FALSE(player->IsInvincible());
        const float life = player->Life();
        player->TakeDamage(5);
        EXPECT_FLOAT_EQ(player->Life(), life - 5);
        // Longer than the 5 s a level 1 shield lasts, so a delayed effect of the removed module
        // would have shown itself by now.
        Seconds(6);
        EXPECT_FALSE(player->IsInvincible());
        EXPECT_EQ(Errors(), 0u);
    }
}

TEST_F(ModulesTest, NutMultiplierRoundsUpTheBonusOnAllGainsNotEachOne) {
    // The bonus is rounded up on the running total. Five gains of 1 at 0.5 make 2.5 and so pay 3,
    // where rounding each gain would pay 5. Ten gains of 1 at 0.1 make exactly 1 and must not
    // creep up to 2 through float error.
    const struct {
        float multiplier;
        std::vector<int> gains;
        int bonus;
    } cases[] = {
        {0.5f, {5}, 3},    {0.5f, {1, 1, 1, 1, 1}, 3},
        {0.5f, {1}, 1},    {1, {4, 2}, 6},
        {1, {0}, 0},       {0.1f, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
        {0.2f, {3, 3}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiplier << " on " << c.gains.size() << " gains");
        FreshLaunch();
        Build();
        ASSERT_TRUE(Manager().Equip(M::NutMultiplier));
        auto* n = Equipped<Module_NutMultiplier>(M::NutMultiplier);
        n->_baseMultiplier = c.multiplier;
        n->_incrementPerLevel = 0;
        // Called after both fields are changed. With no increment per level, the multiplier is the
        // case's own number.
        n->SetLevel(1);
        // Starting from 0, the final count is simply the gains plus the bonus.
        data->SetCurrencySoftCount(0);
        int gained = 0;
        for (int g : c.gains) {
            data->AddCurrencySoft(g);
            gained += g;
        }
        EXPECT_EQ(data->GetCurrencySoftCount(), gained + c.bonus);
        EXPECT_EQ(n->BonusPaid(), c.bonus);
    }
}

TEST_F(ModulesTest, NutMultiplierNutBobsBetweenItsHeights) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::NutMultiplier));
    auto* n = Equipped<Module_NutMultiplier>(M::NutMultiplier);
    eng::Object* nut = n->_nutToAnimate.get();
    ASSERT_NE(nut, nullptr);
    // Each starts beyond the opposite end, so the first height sampled replaces both.
    float low = 1e9f, high = -1e9f;
    // Samples every frame over three durations, so that both turning points are passed.
    for (int i = 0; i < int(3 * n->_duration / kStep); ++i) {
        Frame();
        low = std::min(low, nut->transform().localPosition().y);
        high = std::max(high, nut->transform().localPosition().y);
    }
    EXPECT_NEAR(low, n->_minPos, 0.01f);
    EXPECT_NEAR(high, n->_maxPos, 0.01f);
}

TEST_F(ModulesTest, ShockWaveReleasesAfterItsCooldownOnANonKillingHit) {
    Build();
    ClearLock();
    ASSERT_TRUE(Manager().Equip(M::ShockWave));
    auto* w = Equipped<Module_ShockWave>(M::ShockWave);
    auto* ball = w->_lightBallRenderer.get();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->material.color, w->_emptyColor);
    Damageable* dummy = Dummy();
    // Cooling down: a hit releases nothing.
    player->TakeDamage(1);
    Frames(3);
    EXPECT_EQ(w->WavesReleased(), 0);
    Seconds(w->_cooldownTime / 2);
    // The ball's colour follows the charge, so half way through the cooldown its green lies around
    // the middle. The wide band leaves room for single frames.
    EXPECT_GT(ball->material.color.g, 0.3f);
    EXPECT_LT(ball->material.color.g, 0.7f);
    Seconds(w->_cooldownTime / 2 + 0.1f);
    ASSERT_TRUE(w->CanStart());
    EXPECT_EQ(ball->material.color, w->_fullChargedColor);
    player->TakeDamage(1);
    EXPECT_EQ(w->WavesReleased(), 1);
    EXPECT_FALSE(w->CanStart());
    EXPECT_EQ(ball->material.color, w->_emptyColor);
    // The wave: under the map (the sandbox has none: a root), at the player's
    // feet, as wide as the level says.
    auto isZone = [](const eng::Object& o) { return o.name().rfind("ShockWaveZone", 0) == 0; };
    // The name is matched at its start only, so whatever is added after the prefix does not
    // matter.
    eng::Object* zone = world().FindFirst(isZone);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->parent(), CombatEffects::CurrentMapObject(world()));
    EXPECT_NEAR(zone->transform().position().y, player->transform().position().y + 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(zone->GetComponent<eng::SphereCollider>()->radius(), w->ShockWaveRadius());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(dummy->Life(), dummy->LifeMax() - w->_attack) << "the dummy 6 away";
    // The 2 missing are the two triggering hits of 1. The wave starts at the player's own feet, so
    // any harm from it would show here.
    EXPECT_FLOAT_EQ(player->Life(), player->LifeMax() - 2) << "its owner spared";
    Seconds(0.5f);
    EXPECT_EQ(world().FindFirst(isZone), nullptr);
    // A killing hit releases nothing.
    Seconds(w->_cooldownTime + 0.1f);
    // The wave must be ready first; otherwise the killing hit could release nothing merely because
    // of the cooldown.
    ASSERT_TRUE(w->CanStart());
    player->TakeDamage(player->Life());
    EXPECT_EQ(w->WavesReleased(), 1);
}

TEST_F(ModulesTest, RegenerationHealsAtItsPaceAndKeepsGoingAtFullLife) {
    Build();
    ASSERT_TRUE(Manager().Equip(M::Regen));
    auto* r = Equipped<Module_Regen>(M::Regen);
    eng::Object* gauge = r->_liquidLifeScaler.get();
    ASSERT_NE(gauge, nullptr);
    const float full = player->LifeMax();
    player->TakeDamage(10);
    // One heal every load and drain: 1.2 s with these settings.
    const float cycle = r->_timeToLoad + r->_timeToReload;
    // Stops one step before the load is complete: no heal yet, and the gauge almost full.
    Seconds(r->_timeToLoad - kStep);
    EXPECT_EQ(r->Heals(), 0);
    EXPECT_NEAR(gauge->transform().localScale().y, r->_maxLiquidScale, 0.3f);
    // Two steps cross the end of the load, which leaves a step of room for rounding in the summed
    // frame times.
    Seconds(2 * kStep);
    EXPECT_EQ(r->Heals(), 1);
    EXPECT_FLOAT_EQ(player->Life(), full - 10 + r->HealAmount());
    // The waits so far now add up to one cycle less one step, so the gauge is close to its lowest
    // point.
    Seconds(r->_timeToReload - 2 * kStep);
    EXPECT_NEAR(gauge->transform().localScale().y, r->_minLiquidScale, 1.f);
    Seconds(3 * cycle);
    // Three more cycles add one heal each to the first, making 4.
    EXPECT_EQ(r->Heals(), 4);
    EXPECT_FLOAT_EQ(player->Life(), full - 10 + 4 * r->HealAmount());
    // At full life nothing is healed, and the gauge goes on.
    Seconds(10 * cycle);
    EXPECT_FLOAT_EQ(player->Life(), full);
    // Counts rounds and not life regained: 4 + 10 = 14, although the later ones found nothing left
    // to heal.
    EXPECT_EQ(r->Heals(), 14);
}

}  // namespace

// Bought on the lost screen, a module is cloned under the slots hidden by the
// death and never woken; the respawn replaces it. The replaced clone must no
// longer hear the player's hits or gains (it once did, after being freed).
TEST_F(ModulesTest, AModuleBoughtWhileDeadLeavesNoListenerBehindAfterTheRespawn) {
    // These three kinds answer to the player's hits or gains, so a leftover clone of any of them
    // would change the numbers below.
    for (M kind : {M::Shield, M::ShockWave, M::NutMultiplier}) {
        SCOPED_TRACE(EnumName(kind));
        FreshLaunch();
        Build();
        player->TakeDamage(10000);
        ASSERT_TRUE(player->IsDead());
        ASSERT_TRUE(Manager().Equip(kind));
        // Going back to the home state brings about the respawn, and the frame after it lets the
        // replacement finish.
        game->setState(Game::States::Home);
        Frame();
        // Looked up afresh, because the module made while the player was dead has been replaced by
        // now and a pointer to it would no longer be valid.
        BaseModule* live = Manager().FindEquipped(kind);
        ASSERT_NE(live, nullptr);
        data->SetCurrencySoftCount(0);
        data->AddCurrencySoft(10);
        // The tiny amount taken off keeps float error from rounding a whole bonus up: at 0.2, ten
        // nuts pay 2 and not 3. A second listener would pay the bonus twice and give 14 instead of
        // 12.
        const int bonus = kind == M::NutMultiplier ? int(std::ceil(Value(live) * 10 - 1e-6f)) : 0;
        EXPECT_EQ(data->GetCurrencySoftCount(), 10 + bonus);
        const float life = player->Life();
        player->TakeDamage(1);
        EXPECT_FLOAT_EQ(player->Life(), life - 1);
        EXPECT_EQ(Errors(), 0u);
    }
}
