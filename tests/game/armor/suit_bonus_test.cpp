// A suit's bonus raises its wearer while the suit is on, and only its wearer:
// a setter that dresses no one (the race rival's) raises nobody, and taking
// the suit off takes back exactly what was added.
#include <map>

#include "armor/suit_behavior.h"
#include "armor/suit_wearer.h"
#include "armor_world.h"

namespace armor_test {
namespace {

class Wearer : public eng::Component, public ISuitWearer {
    ENG_TYPE(Wearer, eng::Component)
  public:
    std::map<SuitBonus, float> added;
    int calls = 0;
    void AddSuitBonus(SuitBonus bonus, float share) override {
        added[bonus] += share;
        ++calls;
    }
    void RemoveSuitBonus(SuitBonus bonus, float share) override {
        added[bonus] -= share;
        ++calls;
    }
};

class SuitBonusTest : public ArmorWorld {};

TEST_F(SuitBonusTest, EachSuitRaisesItsOwnStatWhileWornAndNoLonger) {
    const struct {
        const char* armor;
        SuitBonus bonus;
    } cases[] = {{"Attack", SuitBonus::Attack},
                 {"Fly", SuitBonus::FlySpeed},
                 {"Vitality", SuitBonus::Health}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.armor);
        Rig rig = BuildRig({0, 3, 0}, Armor(c.armor));
        auto* wearer = rig.root->AddComponent<Wearer>();
        rig.setter->SetSuitWearer(*wearer, *wearer);
        rig.handler->EquipArmor(true);
        // From the clone on, before any piece has landed.
        EXPECT_FLOAT_EQ(wearer->added[c.bonus], 0.2f);
        EXPECT_EQ(wearer->calls, 1);
        Seconds(2.2f);
        rig.handler->EquipArmor(true);  // already worn: not added again
        EXPECT_EQ(wearer->calls, 1);
        rig.handler->EquipArmor(false);
        EXPECT_FLOAT_EQ(wearer->added[c.bonus], 0);
        EXPECT_EQ(wearer->calls, 2);
        Seconds(3);
        EXPECT_EQ(wearer->calls, 2);  // the dropped pieces' end takes nothing more
        world().Destroy(rig.root);
        Seconds(0.1f);
    }
}

TEST_F(SuitBonusTest, ASuitOnSomeoneWithoutAWearerRaisesNobody) {
    Rig player = BuildRig({0, 3, 0}, Armor("Basic"));
    auto* wearer = player.root->AddComponent<Wearer>();
    player.setter->SetSuitWearer(*wearer, *wearer);
    Rig rival = BuildRig({6, 3, 0}, Armor("Vitality"));
    rival.handler->EquipArmor(true);
    Seconds(2.2f);
    rival.handler->SwitchArmor(Armor("Attack"));
    Seconds(2.2f);
    rival.handler->EquipArmor(false);
    EXPECT_EQ(wearer->calls, 0);
}

TEST_F(SuitBonusTest, SwitchingSuitsMovesTheBonusFromOneStatToTheOther) {
    Rig rig = BuildRig({0, 3, 0}, Armor("Vitality"));
    auto* wearer = rig.root->AddComponent<Wearer>();
    rig.setter->SetSuitWearer(*wearer, *wearer);
    rig.handler->EquipArmor(true);
    Seconds(2.2f);
    rig.handler->SwitchArmor(Armor("Attack"));
    EXPECT_FLOAT_EQ(wearer->added[SuitBonus::Health], 0);
    EXPECT_FLOAT_EQ(wearer->added[SuitBonus::Attack], 0.2f);
}

}  // namespace
}  // namespace armor_test
