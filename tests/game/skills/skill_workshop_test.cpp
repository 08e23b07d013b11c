// The skill workshop's choice of a skill and a slot: it moves a skill whole,
// and never moves or replaces one that is firing (moved, it would sit in two
// slots; replaced, its shot would be cut).
#include "skill_world.h"
#include "workshops/ui_equip_skill.h"

namespace combat_test {
namespace {

class SkillWorkshopTest : public SkillWorld {
  protected:
    SkillWorkshopTest() {
        manager = Fighter({0, 0, 0}, &owner);
        manager->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot), 0);
        manager->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::ElectroBall), 1);
        eng::Object* screen = world.CreateObject("SkillWorkshop");
        eng::Object* slots = world.CreateObject("Slots", screen);
        for (int i = 0; i < 3; ++i) {
            auto* s = world.CreateObject("Slot" + std::to_string(i), slots)
                          ->AddComponent<UIBtnSkillManaged>();
            s->skillManager = eng::RefOf(manager);
            s->skillIndex = i;
            slot[i] = s;
        }
        eng::Object* skills = world.CreateObject("Skills", screen);
        electro = world.CreateObject("ElectroBall", skills)->AddComponent<UIBtnSkillToEquip>();
        electro->skillEnum = ESkill::ElectroBall;
        equip = screen->AddComponent<UIEquipSkill>();
        equip->folderSkillSlots = eng::RefOf(slots);
        equip->folderSkillToEquip = eng::RefOf(skills);
        Seconds(1.1f);  // fresh instances count their last use at clock zero
    }
    ESkill In(int index) const {
        const BaseSkill* s = manager->GetSkill(index);
        return s ? s->SkillEnum : ESkill::NONE;
    }
    void Choose(int toSlot) {
        equip->SelectSkill(electro);
        equip->SelectSlot(slot[toSlot]);
        equip->TryApplyChoice();
    }

    AnimatedOwner* owner = nullptr;
    SkillManager* manager = nullptr;
    UIBtnSkillManaged* slot[3] = {};
    UIBtnSkillToEquip* electro = nullptr;
    UIEquipSkill* equip = nullptr;
};

TEST_F(SkillWorkshopTest, AnIdleSkillMovesWhole) {
    Choose(2);
    EXPECT_EQ(In(1), ESkill::NONE);
    EXPECT_EQ(In(2), ESkill::ElectroBall);
}

TEST_F(SkillWorkshopTest, AFiringSkillIsNeitherMovedNorReplaced) {
    Damageable* target = Enemy("Target", {0, 0, 20});
    ASSERT_TRUE(manager->TryStartSkill(1, target));
    ASSERT_TRUE(manager->HasRunningSkill());
    Choose(2);  // move the firing skill away
    EXPECT_EQ(In(1), ESkill::ElectroBall);
    EXPECT_EQ(In(2), ESkill::NONE);
    EXPECT_TRUE(world.log().contains("A running skill stays where it is"));

    // Another skill chosen for the firing one's slot leaves it there too.
    auto* simple = world.CreateObject("SimpleShot", equip->folderSkillToEquip.get())
                       ->AddComponent<UIBtnSkillToEquip>();
    simple->skillEnum = ESkill::SimpleShot;
    equip->SelectSkill(simple);
    equip->SelectSlot(slot[1]);
    equip->TryApplyChoice();
    EXPECT_EQ(In(0), ESkill::SimpleShot);
    EXPECT_EQ(In(1), ESkill::ElectroBall);

    manager->ForceStartCurrentSkillEffect(target);
    Frames(1);
    ASSERT_FALSE(manager->HasRunningSkill());
    Choose(2);  // once it has fired, it moves
    EXPECT_EQ(In(1), ESkill::NONE);
    EXPECT_EQ(In(2), ESkill::ElectroBall);
}

}  // namespace
}  // namespace combat_test
