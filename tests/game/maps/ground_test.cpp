// The kill floor under the maps: whatever solid thing with health lands on it
// takes its life maximum + 1; triggers and things without health are left alone.
#include "flow/ground.h"
#include "../enemies/enemy_world.h"
#include "motor/character_motor.h"

namespace level_test {
namespace {

// Health that remembers the blows it took.
class RecordingHealth : public Damageable {
    ENG_TYPE(RecordingHealth, Damageable)
  public:
    std::vector<float> blows;
    // The blow is noted before the base class handles it, so the list holds the damage as it was
    // dealt, whatever the base makes of it.
    void TakeDamage(float damage, Damageable* aggressor) override {
        blows.push_back(damage);
        Damageable::TakeDamage(damage, aggressor);
    }
};

class GroundTest : public ::testing::Test, public LevelWorld {
  protected:
    GroundTest() : LevelWorld(false) {
        // Centred half a unit down and 1 high, the floor has its top at y 0 and its underside at
        // -1. The heights used in the tests below rest on this.
        eng::Object* floor = Block("KillFloor", {0, -0.5f, 0}, {40, 1, 40});
        floor->setLayer(CombatLayers::kKillFloor);
        floor->AddComponent<Ground>();
    }
    // A dynamic body dropped from `height`, with a sphere (maybe a trigger) and maybe health.
    eng::Object* Drop(const std::string& name, float x, bool trigger, bool health) {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition({x, 2, 0});
        o->AddComponent<eng::Rigidbody>();
        auto* c = o->AddComponent<eng::SphereCollider>();
        c->setIsTrigger(trigger);
        if (health) {
            auto* d = o->AddComponent<RecordingHealth>();
            d->SetLifeMax(50);
            d->SetLife(50);
        }
        return o;
    }
};

TEST_F(GroundTest, SolidBodiesWithHealthDieOnIt) {
    struct Case {
        const char* name;
        bool trigger, health;
        std::vector<float> blows;
    };
    // The maximum life is 50, so the blow is 51. One entry also means one blow only, although the
    // body has two seconds to fall and lie there; an empty list means no blow.
    const Case cases[] = {
        {"solid with health", false, true, {51}},
        {"trigger with health", true, true, {}},
        {"solid without health", false, false, {}},
    };
    float x = -10;
    std::vector<std::pair<eng::Object*, const Case*>> dropped;
    // x moves on before each drop, giving -5, 0 and 5: well inside the floor's 20 to either side,
    // and far enough apart that the bodies do not meet.
    for (const auto& c : cases) dropped.push_back({Drop(c.name, x += 5, c.trigger, c.health), &c});
    Seconds(2);
    for (auto& [o, c] : dropped) {
        SCOPED_TRACE(c->name);
        // Null for the body without health, which then only has to get through the two seconds
        // without causing trouble.
        if (auto* d = o->GetComponent<RecordingHealth>()) {
            EXPECT_EQ(d->blows, c->blows);
            EXPECT_EQ(d->IsDead(), !c->blows.empty());
        }
    }
    // Index 1 is the trigger case. Being below -1 puts it past the underside of the floor, so it
    // did pass through and its empty list is not due to a fall that ended early.
    EXPECT_LT(dropped[1].first->transform().position().y, -1) << "the trigger fell through";
}

TEST_F(GroundTest, ThePlayersMotorDrivenBodyDiesOnIt) {
    eng::Object* o = world.CreateObject("Player");
    o->setTag("Player");
    o->transform().setPosition({0, 3, 0});
    // Gravity does not move a kinematic body, so the floor has to notice a body that arrives by
    // being placed there rather than by falling.
    o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
    auto* capsule = o->AddComponent<eng::CapsuleCollider>();
    capsule->setCenter({0, 1, 0});
    o->AddComponent<eng::CharacterMotor>();
    Damageable* health = o->AddComponent<PlayerTPS>();
    health->SetLifeMax(100);
    health->SetLife(100);
    int changes = 0;
    // Added after the life has been set up, so those first changes are not counted.
    health->OnLifeChange.AddListener([&](float, float) { ++changes; });
    Seconds(0.5f);
    EXPECT_EQ(changes, 0) << "above the floor";
    // Puts the object's origin level with the top of the floor.
    o->transform().setPosition({0, 0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(health->IsDead());
    // Half a second of staying on the floor must still add up to a single life change.
    EXPECT_EQ(changes, 1) << "one blow on arrival";
}

}  // namespace
}  // namespace level_test
