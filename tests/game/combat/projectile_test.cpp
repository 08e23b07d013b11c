// Projectiles: trigger hits, the player's attack bonus, the owner and
// trigger volumes left alone, splash reach and the second splash of the
// impact, expiry.
#include "combat/projectile_spawner.h"
#include "combat_world.h"

namespace combat_test {
namespace {

using ProjectileTest = CombatWorld;

// A shooter: a body with health, tagged as asked, carrying the player's state.
eng::Object* Shooter(Damageable* body, const std::string& tag, float attack) {
    eng::Object& o = body->gameObject();
    o.setTag(tag);
    // The state goes on whatever the tag, so in the cases below the tag alone decides whether the
    // attack value counts.
    o.AddComponent<PlayerState>()->attack = attack;
    return &o;
}

TEST_F(ProjectileTest, HitsThroughItsTriggerWithTheOwnersBonus) {
    struct Case {
        const char* tag;
        float attack;
        float expected;
    };
    const Case cases[] = {
        {"Player", 1.5f, 15},  // the player's shots carry the attack multiplier
        {"Player", 1.0f, 10},
        {"Untagged", 1.5f, 10},  // an enemy's shots deal their base damage
    };
    float x = 0;
    for (const Case& c : cases) {
        // Each case in its own lane, so that shots never cross.
        Damageable* self = Body("Shooter", {x, 0, 0}, 50, CombatLayers::kPlayer);
        eng::Object* owner = Shooter(self, c.tag, c.attack);
        Damageable* target = Enemy("Target", {x, 0, 6}, 100);
        ProjectileSpawner spawner;
        spawner.projectile = ProjectileTemplate(10, 20, 0);
        // The shot starts at the centre of its owner's own body, so sparing the owner is put to
        // the test from the first step.
        Projectile* p = spawner.Shoot({x, 0, 0}, {0, 0, 1}, nullptr, owner);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Owner.get(), owner);
        // The raw pointer must not be used after the hit destroys the projectile; the reference
        // can still be asked and then reads as empty.
        eng::Ref<Projectile> ref = eng::RefOf(p);
        Seconds(1);
        // For the first row 10 * 1.5 = 15 damage leaves 85; for the untagged row the same 1.5 is
        // ignored and 90 is left.
        EXPECT_EQ(target->Life(), 100 - c.expected) << c.tag << " x" << c.attack;
        EXPECT_EQ(self->Life(), 50) << "the owner is never hurt";
        EXPECT_FALSE(ref) << "the projectile is gone after its hit";
        x += 10;
    }
}

TEST_F(ProjectileTest, PassesThroughTriggerVolumesAndFacesItsTarget) {
    eng::Object* volume = world.CreateObject("Volume");
    volume->transform().setPosition({0, 0, 3});
    auto* vc = volume->AddComponent<eng::SphereCollider>();
    vc->setIsTrigger(true);
    vc->setRadius(1);
    auto* vb = volume->AddComponent<eng::Rigidbody>();
    // The volume has a body and a Damageable, as a real target does, so its trigger flag is what
    // lets the shot through.
    vb->setIsKinematic(true);
    volume->AddComponent<Damageable>();
    Damageable* target = Enemy("Target", {0, -1.5f, 8}, 100);
    // The shot flies along height 0, 1.5 above the target's origin, so the sphere needs a radius
    // of 2 to reach up into its path.
    target->gameObject().GetComponent<eng::SphereCollider>()->setRadius(2);
    ProjectileSpawner spawner;
    spawner.projectile = ProjectileTemplate(10, 20, 0);
    // Aimed 1.5 above the target's origin, which is the target's centre here.
    Projectile* p = spawner.Shoot({0, 0, 0}, {1, 0, 0}, &target->transform(), nullptr);
    // The direction passed in was +x; facing +z shows that the aim transform overrides it, even
    // before a frame has run.
    EXPECT_NEAR(glm::dot(p->transform().forward(), glm::vec3(0, 0, 1)), 1, 1e-4);
    Seconds(1);
    EXPECT_EQ(target->Life(), 90);
    // The volume still has the 1 life it started with, which a hit of 10 would have used up.
    EXPECT_EQ(volume->GetComponent<Damageable>()->Life(), 1);
}

TEST_F(ProjectileTest, SplashReachesOnlyEnemiesInItsRadius) {
    // Without an impact effect there is one splash, around the point of impact.
    Damageable* hit = Enemy("Hit", {0, 0, 6}, 100);
    Damageable* near = Enemy("Near", {1.5f, 0, 6}, 100);
    Damageable* far = Enemy("Far", {4, 0, 6}, 100);
    // As far from Hit as Near is, but on layer 0, so only the layer can account for the different
    // outcome.
    Damageable* notEnemy = Body("Ally", {-1.5f, 0, 6}, 100, 0);
    ProjectileSpawner spawner;
    spawner.projectile = ProjectileTemplate(10, 20, 2.5f);
    spawner.Shoot({0, 0, 0}, {0, 0, 1}, nullptr, nullptr);
    Seconds(1);
    EXPECT_EQ(hit->Life(), 90) << "direct hit only: the first splash leaves the hit collider out";
    EXPECT_EQ(near->Life(), 90);
    EXPECT_EQ(far->Life(), 100);
    EXPECT_EQ(notEnemy->Life(), 100) << "only the Enemy layer is splashed";
}

TEST_F(ProjectileTest, ImpactEffectMeansASecondSplash) {
    Damageable* hit = Enemy("Hit", {0, 0, 6}, 100);
    Damageable* near = Enemy("Near", {1.5f, 0, 6}, 100);
    // On the Enemy layer and about 1.6 from Hit, inside the 2.5 radius: only being the owner keeps
    // it out of both splashes.
    Damageable* owner = Enemy("Owner", {-1.5f, 0, 5.5f}, 100);
    ProjectileSpawner spawner;
    spawner.projectile = ProjectileTemplate(10, 20, 2.5f, MarkerTemplate());
    spawner.Shoot({0, 0, 0}, {0, 0, 1}, nullptr, &owner->gameObject());
    Seconds(1);
    EXPECT_EQ(hit->Life(), 80) << "direct, then the second splash";
    // Near takes no direct hit, so 100 - 10 - 10 = 80 comes from splashes alone; without an
    // effect, in the test above, it kept 90.
    EXPECT_EQ(near->Life(), 80) << "both splashes";
    EXPECT_EQ(owner->Life(), 100) << "never its owner, even by splash";
    EXPECT_EQ(Count("Impact"), 2u) << "the effect shows at the hit and at the end";
    ASSERT_TRUE(game->gameObject().Find("Impact"));
}

TEST_F(ProjectileTest, ExpiresAfterItsLifeTimeWithOneExplosion) {
    Damageable* bystander = Enemy("Bystander", {1, 0, 0}, 100);
    // With 0 in place of the 20 used elsewhere the shot stays where it starts, about 1.4 from the
    // bystander and so within the splash radius of 2.
    auto tmpl = ProjectileTemplate(10, 0, 2, MarkerTemplate());
    // Set on the template before shooting, so the spawned copy starts with it; the checks at 0.4
    // and 0.6 seconds then fall on either side of the expiry.
    tmpl->GetComponent<Projectile>()->lifeTime = 0.5f;
    ProjectileSpawner spawner;
    spawner.projectile = tmpl;
    eng::Ref<Projectile> p = eng::RefOf(spawner.Shoot({0, 0, -1}, {0, 0, 1}, nullptr, nullptr));
    Seconds(0.4f);
    EXPECT_TRUE(p);
    Seconds(0.2f);
    EXPECT_FALSE(p);
    // Nothing was hit, so only the effect at the end appears, and the bystander takes a single
    // splash of 10.
    EXPECT_EQ(Count("Impact"), 1u);
    EXPECT_EQ(bystander->Life(), 90);
}

TEST_F(ProjectileTest, ColliderWithoutBodyStopsItWithoutDirectDamage) {
    eng::Object* wall = world.CreateObject("Wall");
    wall->transform().setPosition({0, 0, 5});
    wall->setLayer(CombatLayers::kEnemy);
    wall->AddComponent<eng::SphereCollider>()->setRadius(0.5f);
    // The wall has life and the Enemy layer but no Rigidbody, so the missing body is what
    // separates it from the targets made by Enemy.
    auto* wallLife = wall->AddComponent<Damageable>();
    Damageable* near = Enemy("Near", {1.2f, 0, 5}, 100);
    ProjectileSpawner spawner;
    spawner.projectile = ProjectileTemplate(10, 20, 2);
    eng::Ref<Projectile> p = eng::RefOf(spawner.Shoot({0, 0, 0}, {0, 0, 1}, nullptr, nullptr));
    Seconds(1);
    EXPECT_FALSE(p);
    // Neither the direct hit nor the splash takes its 1 life: the splash leaves out the collider
    // that was struck, while Near, 1.2 to the side, loses 10.
    EXPECT_EQ(wallLife->Life(), 1);
    EXPECT_EQ(near->Life(), 90);
}

}  // namespace
}  // namespace combat_test
