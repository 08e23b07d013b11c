// Skill icons and status displays: the icon comes from the registry once per
// change of skill; the status follows unlocks in the save data and equips in
// the watched manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/data_manager.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "skills/ui/ui_skill_display.h"
#include "skills/ui/ui_skill_display_status.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"
#include "ui/image.h"

namespace {

class SkillDisplays : public ::testing::Test {
  protected:
    SkillDisplays() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        world = std::make_unique<eng::World>(o);
        world->log().setEcho(false);
        world->log().setCapture(true);
        test_support::AddStore(*world, dataDir.path());
        RegisterGameTypes(world->types());
        data = world->CreateObject("DataManager")->AddComponent<DataManager>();
        world->Instantiate(*world->resources().LoadTemplate("Skills/ManagerSkillData"));
        manager = world->CreateObject("Fighter")->AddComponent<SkillManager>();
    }
    ~SkillDisplays() override { world.reset(); }

    // A status display of `skill` watching the manager: its icon and its
    // "equipped" mark are children.
    UISkillDisplayStatus* StatusDisplay(ESkill skill) {
        auto t = world->CreateTemplate("Status");
        auto* icon = world->CreateObject("Icon");
        icon->AddComponent<eng::Image>();
        auto* mark = world->CreateObject("Equipped");
        auto* s = t->AddComponent<UISkillDisplayStatus>();
        s->_skillToDisplay = skill;
        s->skillManager = eng::RefOf(manager);
        eng::Object* o = world->Instantiate(*t);
        icon->SetParent(o);
        mark->SetParent(o);
        auto* live = o->GetComponent<UISkillDisplayStatus>();
        live->imgIcon = eng::RefOf(icon->GetComponent<eng::Image>());
        live->_imgIconBg = live->imgIcon;
        live->visualEquiped = eng::RefOf(mark);
        return live;
    }
    void Equip(ESkill skill, int slot) {
        manager->EquipSkill(ManagerSkillData::GetSkillSO(*world, skill), slot);
    }
    void Frame() { world->Frame(0.02f); }

    test_support::TempFolder dataDir{"fire"};
    std::unique_ptr<eng::World> world;
    DataManager* data = nullptr;
    SkillManager* manager = nullptr;
};

TEST_F(SkillDisplays, TheIconComesFromTheRegistryOncePerSkill) {
    eng::Object* o = world->CreateObject("Display");
    auto* img = o->AddComponent<eng::Image>();
    auto* d = o->AddComponent<UISkillDisplay>();
    d->_imgIconBg = eng::RefOf(img);
    d->SetSkillToDisplay(ESkill::SimpleShot, true);
    EXPECT_EQ(img->sprite, ManagerSkillData::GetSkillSO(*world, ESkill::SimpleShot)->Icon());
    EXPECT_EQ(d->skillCurrentlyDisplayed, ESkill::SimpleShot);
    // The same skill again: the icon is not looked up again.
    img->sprite = "kept";
    d->SetSkillToDisplay(ESkill::SimpleShot, true);
    EXPECT_EQ(img->sprite, "kept");
    // A skill without a definition leaves the icon as it was.
    d->SetSkillToDisplay(ESkill::NONE, true);
    EXPECT_EQ(img->sprite, "kept");
    EXPECT_TRUE(world->log().contains("Failed to retrieve SO_Skill NONE"));
}

TEST_F(SkillDisplays, BuyingASkillUnlocksItsDisplayAtOnce) {
    UISkillDisplayStatus* s = StatusDisplay(ESkill::TripleShots);
    s->colorLocked = {0.2f, 0.2f, 0.2f, 1};
    Frame();
    EXPECT_EQ(s->Status(), Status::Locked);
    EXPECT_EQ(s->imgIcon->color, s->colorLocked);
    data->UnlockSkill(ESkill::SimpleShot);  // another skill: no change
    EXPECT_EQ(s->Status(), Status::Locked);
    data->UnlockSkill(ESkill::TripleShots);
    EXPECT_EQ(s->Status(), Status::Unlocked);
    EXPECT_EQ(s->imgIcon->color, glm::vec4(1));
}

TEST_F(SkillDisplays, EquippingBOverAMovesTheEquippedMark) {
    data->UnlockSkill(ESkill::SimpleShot);
    data->UnlockSkill(ESkill::TripleShots);
    UISkillDisplayStatus* a = StatusDisplay(ESkill::SimpleShot);
    UISkillDisplayStatus* b = StatusDisplay(ESkill::TripleShots);
    Equip(ESkill::SimpleShot, 0);
    Frame();
    EXPECT_EQ(a->Status(), Status::Equipped);
    EXPECT_TRUE(a->visualEquiped->activeSelf());
    EXPECT_EQ(b->Status(), Status::Unlocked);
    EXPECT_FALSE(b->visualEquiped->activeSelf());
    Equip(ESkill::TripleShots, 0);
    EXPECT_EQ(a->Status(), Status::Unlocked);
    EXPECT_FALSE(a->visualEquiped->activeSelf());
    EXPECT_EQ(b->Status(), Status::Equipped);
}

}  // namespace
