// The three shooting patterns and their cooldowns, and the content: every
// skill has a definition that fires, each with its own projectile.
#include <set>

#include "skill_world.h"

namespace combat_test {
namespace {

using SkillPatternsTest = SkillWorld;

// The 3 s cooldown is followed through a whole cycle: refused on a new instance, ready, fired,
// half recovered, ready again. The ratio is the time since the last use divided by the cooldown.
TEST_F(SkillPatternsTest, CooldownCountsFromTheFiringAndFromClockZero) {
    SkillManager* m = Fighter({0, 0, 0});
    auto [tmpl, skill] = SkillTemplate<Skill_SingleShot>(3);
    skill->projectileFactory.projectile = ProjectileTemplate(1, 0, 0);
    auto so = Definition(ESkill::SimpleShot, tmpl);
    m->EquipSkill(so.get(), 0);
    BaseSkill* s = m->GetSkill(0);
    // A fresh instance counts its last use as time zero of the game clock.
    EXPECT_FALSE(m->CanStartSkill(0));
    // With the last use at zero, the ratio is just the clock over 3; a clock at 0.3 s would give
    // 0.1.
    EXPECT_NEAR(s->GetCooldownRatio(), world.time().time / 3, 1e-6);
    EXPECT_FALSE(m->TryStartSkill(0, nullptr));
    // The clock was at or above zero before this wait, so it is now at least 3 s whatever the
    // setup used up.
    Seconds(3);
    EXPECT_TRUE(m->CanStartSkill(0));
    EXPECT_FLOAT_EQ(s->GetCooldownRatio(), 1);

    ASSERT_TRUE(m->TryStartSkill(0, nullptr));
    const float fired = world.time().time;
    EXPECT_FALSE(s->HasCooldowned());
    EXPECT_FLOAT_EQ(s->GetCooldownRatio(), 0);
    Seconds(1.5f);
    // 1.5 s of 3 s gives 0.5. The tolerance allows for rounding in the summed frame times.
    EXPECT_NEAR(s->GetCooldownRatio(), 0.5f, 1e-4);
    EXPECT_FALSE(m->CanStartSkill(0));
    EXPECT_FALSE(m->TryStartSkill(0, nullptr));
    // Stepping frame by frame shows that the skill stays locked for the whole 3 s, not just at a
    // few sampled moments. The loop ends 0.0001 s short so that rounding cannot decide the last
    // pass; the next frame then crosses the limit.
    while (world.time().time - fired < 3 - 1e-4f) {
        EXPECT_FALSE(s->HasCooldowned()) << world.time().time - fired;
        Frames(1);
    }
    Frames(1);
    EXPECT_TRUE(s->HasCooldowned());
    EXPECT_TRUE(m->TryStartSkill(0, nullptr));
}

// Three shots 0.1 s apart are expected at about 0.1, 0.2 and 0.3 s, since the delay also comes
// before the first. Each must leave from the origin passed at the start, even though the fighter
// is moved away in between.
TEST_F(SkillPatternsTest, BurstFiresItsCountFromWhereItStarted) {
    SkillManager* m = Fighter({0, 0, 0});
    auto [tmpl, skill] = SkillTemplate<Skill_MultipleShots>(5);
    skill->nbShots = 3;
    skill->delayBetweenShots = 0.1f;
    skill->projectileManager.projectile =
        ProjectileTemplate(1, 0, 0);  // shots stay where they leave
    auto so = Definition(ESkill::TripleShots, tmpl);
    m->EquipSkill(so.get(), 0);
    Seconds(5);
    const glm::vec3 origin{1, 2, 3};
    const float start = world.time().time;
    ASSERT_TRUE(m->TryStartSkill(0, origin, {0, 0, 1}, nullptr));
    EXPECT_TRUE(Projectiles().empty()) << "no shot leaves at the moment of execution";
    Frames(1);
    EXPECT_FALSE(m->HasRunningSkill()) << "the manager does not wait for the burst";
    m->gameObject().transform().setPosition({50, 0, 0});  // the owner moving changes nothing
    // Shot k leaves at the first frame at or after k x 0.1 s.
    std::vector<float> leftAt;
    // The count is read before each step, so a shot is noted with the clock of the frame in which
    // it first appeared.
    for (int i = 0; i < 25; ++i) {
        while (leftAt.size() < Projectiles().size()) leftAt.push_back(world.time().time - start);
        Frames(1);
    }
    ASSERT_EQ(leftAt.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        // A shot may be late by less than one frame but never early: shot 2 has to fall between
        // 0.2 s and 0.2 s plus one step, with a small margin for rounding.
        EXPECT_GE(leftAt[size_t(k - 1)], 0.1f * float(k) - 1e-4f) << "shot " << k;
        EXPECT_LT(leftAt[size_t(k - 1)], 0.1f * float(k) + kDt + 1e-4f) << "shot " << k;
    }
    for (auto* p : Projectiles()) EXPECT_EQ(p->transform().position(), origin);
}

// At 0.15 s the first shot is out and the second, due at 0.2 s, is not. The further 0.5 s runs
// well past 0.3 s, when the last would have left, so a count still at one means the burst died
// with its instance.
TEST_F(SkillPatternsTest, UnequippingABurstCancelsTheRest) {
    SkillManager* m = Fighter({0, 0, 0});
    auto [tmpl, skill] = SkillTemplate<Skill_MultipleShots>(5);
    skill->nbShots = 3;
    skill->delayBetweenShots = 0.1f;
    skill->projectileManager.projectile = ProjectileTemplate(1, 0, 0);
    auto so = Definition(ESkill::TripleShots, tmpl);
    m->EquipSkill(so.get(), 0);
    Seconds(5);
    ASSERT_TRUE(m->TryStartSkill(0, {0, 0, 0}, {0, 0, 1}, nullptr));
    Seconds(0.15f);
    ASSERT_EQ(Projectiles().size(), 1u);
    // This succeeds in the middle of a burst because the manager no longer counts the skill as
    // running once it has been executed.
    ASSERT_TRUE(m->UnEquipSkill(0));
    Seconds(0.5f);
    EXPECT_EQ(Projectiles().size(), 1u);
}

// With zero shots the start is still accepted. One second later nothing has been fired, and the 5
// s cooldown is under way.
TEST_F(SkillPatternsTest, EmptyBurstStillStartsTheCooldown) {
    SkillManager* m = Fighter({0, 0, 0});
    auto [tmpl, skill] = SkillTemplate<Skill_MultipleShots>(5);
    skill->nbShots = 0;
    skill->projectileManager.projectile = ProjectileTemplate(1, 0, 0);
    auto so = Definition(ESkill::TripleShots, tmpl);
    m->EquipSkill(so.get(), 0);
    Seconds(5);
    ASSERT_TRUE(m->TryStartSkill(0, {0, 0, 0}, {0, 0, 1}, nullptr));
    Seconds(1);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_FALSE(m->GetSkill(0)->HasCooldowned());
}

// The projectile appears at once, stands still while it charges, and gets its speed when the
// charge time is over. Two charge times show that the launch follows the field and not a fixed
// delay.
TEST_F(SkillPatternsTest, ChargedShotLaunchesAfterItsChargeTime) {
    for (float charge : {0.5f, 1.2f}) {
        SkillManager* m = Fighter({0, 0, 0});
        auto [tmpl, skill] = SkillTemplate<Skill_ChargedShotStatic>(0.1f);
        skill->_timeToCharge = charge;
        auto shot = ProjectileTemplate(1, 12, 0);
        // Without this the projectile would be pushed off as it spawns and could not wait in place
        // for the skill to launch it.
        shot->GetComponent<Projectile>()->applyImpulseOnAwake = false;
        skill->projectileManager.projectile = shot;
        auto so = Definition(ESkill::ChargedExplosiveShot, tmpl);
        m->EquipSkill(so.get(), 0);
        Seconds(1);
        const glm::vec3 origin{0, 1, 0};
        ASSERT_TRUE(m->TryStartSkill(0, origin, {0, 0, 1}, nullptr));
        auto shots = Projectiles();
        ASSERT_EQ(shots.size(), 1u) << "spawned at once";
        eng::Ref<Projectile> p = eng::RefOf(shots[0]);
        // The checks sit two steps before the end of the charge and one step after it, so the
        // launch is pinned to a narrow window.
        Seconds(charge - 2 * kDt);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->transform().position(), origin) << "charging in place, " << charge << " s";
        EXPECT_EQ(p->rigidbody->velocity(), glm::vec3(0));
        Seconds(3 * kDt);
        // The velocity must be the template's speed of 12 along the z direction given at the
        // start; the length of the difference checks speed and heading together.
        EXPECT_NEAR(glm::length(p->rigidbody->velocity() - glm::vec3(0, 0, 12)), 0, 1e-3) << charge;
        world.DestroyImmediate(&p->gameObject());
        world.DestroyImmediate(&m->gameObject());
    }
}

// The projectile lives 0.3 s but its charge takes 1 s, so it is gone when the release comes.
// Waiting 1.5 s passes both moments: the release must cope with the missing projectile and must
// not spawn another.
TEST_F(SkillPatternsTest, ChargedShotGoneBeforeReleaseOnlySwitchesSounds) {
    SkillManager* m = Fighter({0, 0, 0});
    auto [tmpl, skill] = SkillTemplate<Skill_ChargedShotStatic>(0.1f);
    skill->_timeToCharge = 1;
    auto shot = ProjectileTemplate(1, 12, 0);
    shot->GetComponent<Projectile>()->applyImpulseOnAwake = false;
    shot->GetComponent<Projectile>()->lifeTime = 0.3f;
    skill->projectileManager.projectile = shot;
    auto so = Definition(ESkill::ChargedExplosiveShot, tmpl);
    m->EquipSkill(so.get(), 0);
    Seconds(1);
    ASSERT_TRUE(m->TryStartSkill(0, {0, 0, 0}, {0, 0, 1}, nullptr));
    Seconds(1.5f);
    EXPECT_TRUE(Projectiles().empty());
}

// Walks through every value of the skill enum, so a newly added skill fails here until it has a
// definition with texts, an icon, a positive cooldown and a projectile of its own look.
TEST_F(SkillPatternsTest, EverySkillHasADefinitionThatFires) {
    std::set<std::string> looks;
    for (ESkill e : KSEnumExtensions::GetAllItems<ESkill>()) {
        // NONE has no definition; asking for it answers null.
        if (e == ESkill::NONE) continue;
        SCOPED_TRACE(std::string(EnumName(e)));
        SO_Skill* so = ManagerSkillData::GetSkillSO(world, e);
        ASSERT_NE(so, nullptr);
        EXPECT_EQ(so->skillEnum, e);
        EXPECT_FALSE(so->Name().empty());
        EXPECT_FALSE(so->Desc().empty());
        EXPECT_FALSE(so->Icon().empty());
        SkillManager* m = Fighter({0, 0, 0});
        // Clearing the owner before equipping lets skills with an animation kind fire directly,
        // with no animation to wait for.
        m->SetOwner(nullptr);
        m->EquipSkill(so, 0);
        BaseSkill* s = m->GetSkill(0);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->cooldownComponent.cooldownTime, 0);
        Seconds(s->cooldownComponent.cooldownTime + kDt);
        ASSERT_TRUE(m->TryStartSkill(0, {0, 1, 0}, {0, 0, 1}, nullptr));
        // A burst's first shot leaves only after its delay, so counting right after the start
        // would find nothing for such a skill.
        Seconds(0.5f);
        auto shots = Projectiles();
        ASSERT_FALSE(shots.empty());
        // Each projectile looks its own way: its meshes and their colours.
        std::string look;
        for (auto* c : shots[0]->gameObject().GetComponentsInChildren<eng::Component>())
            if (c->type().name == "MeshRenderer") look += eng::DumpFields(*c).dump();
        EXPECT_FALSE(look.empty());
        // insert() reports false when an equal string is already in the set, which means that an
        // earlier skill's projectile has the same mesh renderer fields.
        EXPECT_TRUE(looks.insert(look).second) << look;
        // The next skill takes shots[0] as its own projectile, so none may be left over from this
        // one.
        for (auto* p : Projectiles()) world.DestroyImmediate(&p->gameObject());
        world.DestroyImmediate(&m->gameObject());
    }
}

}  // namespace
}  // namespace combat_test
