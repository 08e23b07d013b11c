// Explosion zones, breakable scenery and the health bar.
#include "combat/damage_zone.h"
#include "combat/destroyable.h"
#include "combat/life_bar.h"
#include "combat_world.h"
#include "physics/box_collider.h"
#include "player/player_tps.h"
#include "render/particle_system.h"
#include "resources/resources.h"

namespace combat_test {
namespace {

// Puts explosion zones, breakable scenery and health bars into the physics world and checks their
// effects after set spans of game time. Zones are parsed from JSON and instantiated under the map,
// then Setup gives them damage, life span, radius and owner, and the following frames bring the
// hits. Handles taken beforehand tell whether an object has gone, since a raw pointer could not be
// tested after its destruction.
class DamageZoneTest : public CombatWorld {
  protected:
    // Builds a trigger sphere with a one-shot effect as its child. The effect emits for 1 s and
    // its particles live 0.5 s, so it is over after about 1.5 s, whatever the zone's own life
    // span.
    eng::Object* Zone(const glm::vec3& pos) {
        const eng::json j = {
            {"name", "Zone"},
            {"components",
             {{{"type", "SphereCollider"}, {"fields", {{"isTrigger", true}}}},
              {{"type", "DamageZone"}}}},
            {"children",
             {{{"name", "Fx"},
               {"components",
                {{{"type", "ParticleSystem"},
                  {"fields",
                   {{"duration", 1}, {"loop", false}, {"startLifetime", {0.5, 0.5}}}}}}}}}}};
        auto t = std::dynamic_pointer_cast<eng::Object>(
            world.resources().Parse(j, "Test/Zone.json", "Zone"));
        return world.Instantiate(*t, pos, glm::quat(1, 0, 0, 0), &map->gameObject());
    }
};

TEST_F(DamageZoneTest, HurtsEveryoneInReachButItsOwner) {
    // The radius is set to 3 below: the bodies at 1.5 and 2 are in reach whatever their layer, the
    // one at 8 is not, and the owner is spared although it stands at the centre.
    Damageable* owner = Enemy("Owner", {0, 0, 0}, 100);
    Damageable* other = Enemy("Other", {1.5f, 0, 0}, 100);
    Damageable* player = Body("Player", {0, 0, 2}, 100, CombatLayers::kPlayer);
    Damageable* away = Enemy("Away", {8, 0, 0}, 100);
    eng::Object* zoneObj = Zone({0, 0, 0});
    zoneObj->GetComponent<DamageZone>()->Setup(25, 0.5f, 3, owner);
    eng::Ref<eng::Object> ref = eng::RefOf(zoneObj);
    Seconds(0.2f);
    EXPECT_EQ(owner->Life(), 100);
    EXPECT_EQ(other->Life(), 75);
    EXPECT_EQ(player->Life(), 75);
    EXPECT_EQ(away->Life(), 100);
    // 0.4 s in all, still within the 0.5 s life span: the bodies remain inside, yet lose nothing
    // more.
    Seconds(0.2f);
    EXPECT_EQ(other->Life(), 75) << "once per entry";
    Seconds(0.2f);
    EXPECT_FALSE(ref) << "gone after its life span";
}

TEST_F(DamageZoneTest, ItsEffectOutlivesItUnderTheMap) {
    eng::Object* zoneObj = Zone({0, 0, 0});
    // Looked up before Setup is called, as the move already happens on waking.
    eng::Ref<eng::Object> fx = eng::RefOf(map->gameObject().Find("Fx"));
    ASSERT_TRUE(fx) << "moved under the map when the zone woke";
    zoneObj->GetComponent<DamageZone>()->Setup(1, 0.3f, 1, nullptr);
    // The zone's 0.3 s are over but the effect's 1.5 s are not; the next wait brings the total to
    // 1.7 s, past both.
    Seconds(0.5f);
    EXPECT_EQ(map->gameObject().Find("Zone"), nullptr);
    EXPECT_TRUE(fx);
    Seconds(1.2f);
    EXPECT_FALSE(fx) << "removed once its particles are over";
}

class DestroyableTest : public CombatWorld {
  protected:
    // The player: a PlayerTPS in the PLAYER slot that reports its flight.
    class FlyingPlayer : public PlayerTPS {
        ENG_TYPE(FlyingPlayer, PlayerTPS)
      public:
        bool flying = false;
        float AttackMultiplierValue() const override { return 1; }
        bool IsInFastFlight() const override { return flying; }
    };
};

TEST_F(DestroyableTest, BreaksOnlyUnderAFastFlyingPlayer) {
    struct Case {
        const char* tag;
        bool flying;
        bool breaks;
    };
    // Tag and fast flight are both required: the second row lacks the flight, the third the tag.
    const Case cases[] = {
        {"Player", true, true}, {"Player", false, false}, {"Untagged", true, false}};
    float x = 0;
    for (const Case& c : cases) {
        eng::Object* rock = world.CreateObject("Rock");
        rock->transform().setPosition({x, 0, 3});
        rock->AddComponent<eng::BoxCollider>()->setSize({2, 2, 1});
        rock->AddComponent<Destroyable>();
        eng::Ref<eng::Object> ref = eng::RefOf(rock);

        eng::Object* p = world.CreateObject("Player");
        p->setTag(c.tag);
        p->transform().setPosition({x, 0, 0});
        p->AddComponent<eng::SphereCollider>()->setRadius(0.5f);
        auto* rb = p->AddComponent<eng::Rigidbody>();
        rb->setUseGravity(false);
        // The sphere's front starts at z 0.5 and the rock's face is at 2.5, so at 10 units a
        // second they meet after 0.2 s, well inside the half second stepped below.
        rb->setVelocity({0, 0, 10});
        p->AddComponent<FlyingPlayer>()->flying = c.flying;
        Seconds(0.5f);
        EXPECT_EQ(!ref, c.breaks) << c.tag << (c.flying ? " flying" : " walking");
        // The player goes before the next one is made, and the shift of 10 keeps the new run clear
        // of a rock left standing.
        world.DestroyImmediate(p);
        x += 10;
    }
}

using LifeBarTest = CombatWorld;

TEST_F(LifeBarTest, FollowsTheEntitysLife) {
    Damageable* troop = Enemy("Troop", {0, 0, 0}, 4);
    eng::Object* barObj = world.CreateObject("Bar", &troop->gameObject());
    eng::Object* fill = world.CreateObject("Fill", barObj);
    auto* bar = barObj->AddComponent<LifeBar>();
    bar->entity = eng::RefOf(troop);
    bar->fill = eng::RefOf(fill);
    bar->width = 2;
    Seconds(0.3f);
    EXPECT_EQ(bar->shownText(), "100%");
    EXPECT_FLOAT_EQ(bar->sliderValue(), 1);

    troop->TakeDamage(1);
    EXPECT_EQ(bar->textPercent(), "75%");
    // textPercent holds the new value at once, while the shown text and the slider need frames to
    // catch up.
    EXPECT_EQ(bar->shownText(), "") << "typed in from nothing";
    Frames(1);
    EXPECT_GT(bar->sliderValue(), 0.75f);
    EXPECT_LT(bar->sliderValue(), 1);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->sliderValue(), 0.75f);
    EXPECT_EQ(bar->shownText(), "75%");
    EXPECT_FLOAT_EQ(fill->transform().localScale().x, 1.5f);
    // The fill shrinks about its centre, so it must shift by half the lost width: (1.5 - 2) / 2 =
    // -0.25. Its left edge stays at -0.25 - 0.75 = -1, where it was when full.
    EXPECT_FLOAT_EQ(fill->transform().localPosition().x, -0.25f) << "left-anchored";

    // 8/3 of a maximum of 4 is two thirds. The bar follows SetLife as well as damage.
    troop->SetLife(8.f / 3.f);
    Seconds(0.3f);
    EXPECT_EQ(bar->shownText(), "66.66667%");
}

TEST_F(LifeBarTest, PercentTextKeepsSevenDigits) {
    // Inputs are percentages already, so 1/3 reads as a third of one percent. Seven significant
    // digits are kept, a leading zero not counted, and trailing zeros are dropped.
    const std::pair<float, const char*> cases[] = {
        {100, "100%"}, {75, "75%"},      {2.f / 3.f * 100.f, "66.66667%"},
        {0, "0%"},     {12.5f, "12.5%"}, {1.f / 3.f, "0.3333333%"}};
    for (auto& [value, text] : cases) EXPECT_EQ(LifeBar::FormatPercent(value), text);
}

}  // namespace
}  // namespace combat_test
