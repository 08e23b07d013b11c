// The skill slots: equipping, unequipping, starting directly or through the
// owner's animation, and the one running skill.
#include "skill_world.h"

namespace combat_test {
namespace {

using SkillManagerTest = SkillWorld;

// The manager is added to a bare object, so everything checked here comes from the component
// itself, with no owner set and no skill equipped. An index of -1 stands for no running skill.
TEST_F(SkillManagerTest, NewManagerHasThreeEmptySlotsAndItsFolder) {
    eng::Object* o = world.CreateObject("Enemy");
    auto* m = o->AddComponent<SkillManager>();
    EXPECT_EQ(m->NbSlots(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m->GetSkill(i), nullptr);
    EXPECT_FALSE(m->HasRunningSkill());
    EXPECT_EQ(m->currentRunningSkillIndex, -1);
    eng::Object* folder = o->Find("EquipedSkills");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->transform().localPosition(), glm::vec3(0));
    // Empty slots do not count as holding NONE, and an empty slot cannot be started.
    EXPECT_FALSE(m->IsEquiped(ESkill::NONE));
    EXPECT_FALSE(m->CanStartSkill(0));
}

TEST_F(SkillManagerTest, EquipsIndependentCopiesAndUnequipsTheLowerFirst) {
    AnimatedOwner* owner;
    SkillManager* m = Fighter({0, 0, 0}, &owner);
    std::vector<std::string> events;
    m->OnEquipSkill.AddListener([&](int i) { events.push_back("equip " + std::to_string(i)); });
    m->OnUnEquipSkill.AddListener([&](int i) { events.push_back("unequip " + std::to_string(i)); });
    SO_Skill* simple = ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot);
    ASSERT_NE(simple, nullptr);
    // The higher slot is filled first on purpose. GetSkillIndex() answering 0 further down then
    // shows that the search goes by slot number, not by the order of equipping.
    m->EquipSkill(simple, 2);
    m->EquipSkill(simple, 0);
    ASSERT_NE(m->GetSkill(0), nullptr);
    // One definition equipped twice gives two instances, so the slots do not share a cooldown or
    // other state.
    EXPECT_NE(m->GetSkill(0), m->GetSkill(2));
    EXPECT_EQ(m->GetSkill(0)->gameObject().name(), "Skill_SingleShot");
    EXPECT_EQ(m->GetSkill(0)->gameObject().parent(), m->folderEquipedSkills.get());
    EXPECT_EQ(m->GetSkill(0)->Owner(), &owner->gameObject());
    EXPECT_EQ(m->GetSkill(0)->SkillEnum, ESkill::SimpleShot);
    EXPECT_EQ(m->GetSkillSO(2), simple);
    EXPECT_EQ(m->GetSkillIndex(ESkill::SimpleShot), 0);
    EXPECT_TRUE(m->IsEquiped(ESkill::SimpleShot));
    EXPECT_FALSE(m->IsEquiped(ESkill::Laser));

    // Unequipping by skill empties the first slot that matches and leaves the copy in slot 2
    // alone.
    EXPECT_TRUE(m->UnEquipSkill(ESkill::SimpleShot));
    EXPECT_EQ(m->GetSkill(0), nullptr);
    EXPECT_NE(m->GetSkill(2), nullptr);
    EXPECT_FALSE(m->UnEquipSkill(ESkill::Laser));
    // An integer argument means a slot. Slot 1 is empty, so the answer is false and, as the event
    // list shows, no unequip event is raised.
    EXPECT_FALSE(m->UnEquipSkill(1));
    EXPECT_EQ(events, (std::vector<std::string>{"equip 2", "equip 0", "unequip 0"}));
}

TEST_F(SkillManagerTest, RefusalsLogAndChangeNothing) {
    SkillManager* m = Fighter({0, 0, 0});
    std::vector<std::string> events;
    m->OnEquipSkill.AddListener([&](int i) { events.push_back("equip " + std::to_string(i)); });
    m->OnUnEquipSkill.AddListener([&](int i) { events.push_back("unequip " + std::to_string(i)); });
    SO_Skill* simple = ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot);
    SO_Skill* laser = ManagerSkillData::GetSkillSO(world, ESkill::Laser);
    // Valid slots are 0 to 2, so 3 and -1 sit just outside each end. Both are logged and neither
    // raises an event.
    m->EquipSkill(simple, 3);
    m->EquipSkill(simple, -1);
    EXPECT_EQ(world.log().count("prevent outOfBound"), 2u);
    EXPECT_FALSE(m->UnEquipSkill(5));
    EXPECT_TRUE(world.log().contains("SkillManager : Prevent out of bound"));

    m->EquipSkill(simple, 1);
    // The Ref turns false once its object is destroyed. A raw pointer to the replaced skill could
    // not be tested after that.
    eng::Ref<BaseSkill> first = eng::RefOf(m->GetSkill(1));
    // Equipping over a filled slot replaces the skill at once and raises a second equip event but
    // no unequip event. A listener that tracks slots has to treat an equip as a possible
    // replacement.
    m->EquipSkill(laser, 1);
    EXPECT_TRUE(
        world.log().contains("You have overrided a skill Skill_SingleShot, was it intentionnal ?"));
    EXPECT_EQ(m->GetSkill(1)->SkillEnum, ESkill::Laser);
    Frames(1);
    EXPECT_FALSE(first) << "the replaced instance is destroyed";
    EXPECT_EQ(events, (std::vector<std::string>{"equip 1", "equip 1"}));

    EXPECT_EQ(ManagerSkillData::GetSkillSO(world, ESkill::NONE), nullptr);
    EXPECT_TRUE(world.log().contains(
        "Cant find skill NONE. Is it added toManagerSkillData's dictionary ?"));
}

// For a skill with an animation kind, TryStartSkill() starts the owner's animation and marks the
// slot as running, but fires nothing. The shot leaves when ForceStartCurrentSkillEffect() is
// called, which the test does by hand in place of the animation.
TEST_F(SkillManagerTest, AnimatedSkillWaitsForTheFiringFrame) {
    AnimatedOwner* owner;
    SkillManager* m = Fighter({0, 0, 0}, &owner);
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot), 0);
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::ElectroBall), 1);
    ASSERT_EQ(m->GetSkill(0)->animSkillType(), EAnimSkillType::Shoot);
    Damageable* target = Enemy("Target", {0, 0, 20});
    Seconds(1.1f);  // fresh instances count their last use at clock zero

    ASSERT_TRUE(m->TryStartSkill(0, target));
    EXPECT_EQ(owner->starts, 1);
    EXPECT_TRUE(m->HasRunningSkill());
    EXPECT_EQ(m->currentRunningSkillIndex, 0);
    Seconds(1);  // the animation has not reached its firing frame yet
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_FALSE(m->CanStartSkill(0));
    // A waiting skill blocks the other slots too, so slot 1 is refused although its own skill is
    // not the one in use.
    EXPECT_FALSE(m->CanStartSkill(1));
    EXPECT_FALSE(m->TryStartSkill(1, target));
    // The running slot cannot be emptied this way: the call answers false, logs, and leaves the
    // skill in place.
    EXPECT_FALSE(m->UnEquipSkill(0));
    EXPECT_TRUE(world.log().contains("Cant unequip a skill that is running"));
    EXPECT_NE(m->GetSkill(0), nullptr);

    m->ForceStartCurrentSkillEffect(target);
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform().position(), owner->origin);
    EXPECT_EQ(shots[0]->Owner.get(), &owner->gameObject());
    EXPECT_FALSE(m->GetSkill(0)->HasCooldowned()) << "the cooldown starts at the firing frame";
    // Firing does not clear the running state by itself; the manager's per-frame check does, so
    // one frame has to pass.
    Frames(1);
    EXPECT_FALSE(m->HasRunningSkill());
    m->ForceStartCurrentSkillEffect(target);  // nothing registered: nothing happens
    EXPECT_EQ(Projectiles().size(), 1u);
}

// ResetManager() also clears a slot whose skill is still waiting for its animation, which
// UnEquipSkill() refuses to do. Two slots were filled, so two unequip events are expected; the
// empty middle slot raises none.
TEST_F(SkillManagerTest, ResetEmptiesEvenTheWaitingSlot) {
    SkillManager* m = Fighter({0, 0, 0});
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot), 0);
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::Laser), 2);
    int unequips = 0;
    m->OnUnEquipSkill.AddListener([&](int) { ++unequips; });
    Seconds(1.1f);
    ASSERT_TRUE(m->TryStartSkill(0, nullptr));
    m->ResetManager();
    EXPECT_EQ(unequips, 2);
    EXPECT_FALSE(m->HasRunningSkill());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m->GetSkill(i), nullptr);
}

// Three starts that fire without a call from the animation. A skill of no animation kind and an
// owner without an animation side both fire inside TryStartSkill(). When the owner answers that
// its animation did not start, the manager still accepts the skill and fires it 0.25 s later.
TEST_F(SkillManagerTest, DirectPaths) {
    struct Case {
        const char* what;
        EAnimSkillType anim;
        bool animationSide;
        bool answer;
        float firesAfter;  // seconds after the start; 0: inside the call
        glm::vec3 origin;
    };
    const Case cases[] = {
        {"no animation kind", EAnimSkillType::NONE, true, true, 0, {0, 2, 0}},
        {"owner without animation side", EAnimSkillType::Shoot, false, true, 0, {0, 0, 0}},
        {"animation that did not start", EAnimSkillType::Shoot, true, false, 0.25f, {0, 2, 0}},
    };
    for (const Case& c : cases) {
        AnimatedOwner* owner;
        SkillManager* m = Fighter({0, 0, 0}, &owner);
        owner->hasAnimationSide = c.animationSide;
        owner->answer = c.answer;
        auto [tmpl, skill] = SkillTemplate<Skill_SingleShot>(1, c.anim);
        skill->projectileFactory.projectile = ProjectileTemplate(1, 0, 0);
        auto so = Definition(ESkill::SimpleShot, tmpl);
        m->EquipSkill(so.get(), 0);
        // The template's cooldown is 1 s and a new instance counts from clock zero, so this wait
        // makes the start possible.
        Seconds(1.1f);
        ASSERT_TRUE(m->TryStartSkill(0, nullptr)) << c.what;
        if (c.firesAfter == 0) {
            ASSERT_EQ(Projectiles().size(), 1u) << c.what;
            EXPECT_TRUE(m->HasRunningSkill()) << c.what << ": until the next per-frame check";
        } else {
            // The delay is pinned from both sides: nothing two steps before 0.25 s, one shot a
            // step after it.
            Seconds(c.firesAfter - 2 * kDt);
            EXPECT_TRUE(Projectiles().empty()) << c.what;
            Seconds(3 * kDt);
            ASSERT_EQ(Projectiles().size(), 1u) << c.what;
        }
        EXPECT_EQ(Projectiles()[0]->transform().position(), c.origin) << c.what;
        Frames(1);
        EXPECT_FALSE(m->HasRunningSkill()) << c.what;
        // The cases share one world. A projectile left over would break the next case's count of
        // exactly one.
        for (auto* p : Projectiles()) world.DestroyImmediate(&p->gameObject());
        world.DestroyImmediate(&m->gameObject());
    }
}

TEST_F(SkillManagerTest, EnemiesAimThemselves) {
    SkillManager* m = Fighter({0, 0, 0});
    // The owner is cleared before equipping, so the new skill gets none. Its animation kind is
    // Shoot, yet with the origin and direction passed in, it fires inside the call.
    m->SetOwner(nullptr);
    m->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot), 0);
    EXPECT_EQ(m->GetSkill(0)->Owner(), nullptr);
    Seconds(1.1f);
    ASSERT_TRUE(m->TryStartSkill(0, {5, 1.5f, 0}, {1, 0, 0}, nullptr));
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->transform().position(), glm::vec3(5, 1.5f, 0));
    // The dot product of two unit vectors is 1 when they point the same way, so the shot faces
    // along x as asked.
    EXPECT_NEAR(glm::dot(shots[0]->transform().forward(), glm::vec3(1, 0, 0)), 1, 1e-5);
}

}  // namespace
}  // namespace combat_test
