// Skill icons and status displays: the icon comes from the registry once per
// change of skill; the status follows unlocks in the save data and equips in
// the watched manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
#include "ui/shape_raster.h"
#include "ui/text.h"

namespace {

// Runs the skill displays in a small world of their own: a store in a temporary folder, the save
// data, the skill registry and one skill manager, with no camera or HUD. Tests either call a
// display directly or change what it follows, unlocking through the data manager and equipping
// through the skill manager, then read the images and texts. Where no frame is stepped between a
// change and its check, the display has to react within the call itself.
class SkillDisplays : public ::testing::Test {
  protected:
    SkillDisplays() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        world = std::make_unique<eng::World>(o);
        world->log().setEcho(false);
        world->log().setCapture(true);
        // The store and the game's types are in place before the DataManager and the registry's
        // content are created; keep this order.
        test_support::AddStore(*world, dataDir.path());
        RegisterGameTypes(world->types());
        data = world->CreateObject("DataManager")->AddComponent<DataManager>();
        world->Instantiate(*world->resources().LoadTemplate("Skills/ManagerSkillData"));
        manager = world->CreateObject("Fighter")->AddComponent<SkillManager>();
    }
    // Members are destroyed after this body, so the world and its store are gone while the
    // temporary folder still exists.
    ~SkillDisplays() override { world.reset(); }

    // A status display of `skill` watching the manager: its icon and its
    // "equipped" mark are children.
    UISkillDisplayStatus* StatusDisplay(ESkill skill) {
        auto t = world->CreateTemplate("Status");
        auto* icon = world->CreateObject("Icon");
        icon->AddComponent<eng::Image>();
        auto* mark = world->CreateObject("Equipped");
        // The skill and the manager are set on the template, so the instance has them from the
        // moment it is made. The icon and the mark are live objects, so they are parented and
        // linked to the instance afterwards.
        auto* s = t->AddComponent<UISkillDisplayStatus>();
        s->_skillToDisplay = skill;
        s->skillManager = eng::RefOf(manager);
        eng::Object* o = world->Instantiate(*t);
        icon->SetParent(o);
        mark->SetParent(o);
        // This is the copy in the world; s still points into the template, and changes to it would
        // not reach the display under test.
        auto* live = o->GetComponent<UISkillDisplayStatus>();
        live->imgIcon = eng::RefOf(icon->GetComponent<eng::Image>());
        // One image fills both icon references, so a test reads sprite and colour in one place.
        live->_imgIconBg = live->imgIcon;
        live->visualEquiped = eng::RefOf(mark);
        return live;
    }
    void Equip(ESkill skill, int slot) {
        manager->EquipSkill(ManagerSkillData::GetSkillSO(*world, skill), slot);
    }
    void Frame() { world->Frame(0.02f); }

    // Declared before the world, so it is also destroyed after it.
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
    // No lookup would give the name "kept", so a second lookup would overwrite it and show up
    // here.
    d->SetSkillToDisplay(ESkill::SimpleShot, true);
    EXPECT_EQ(img->sprite, "kept");
    // An empty slot is no missing skill: nothing looked up, nothing warned.
    d->SetSkillToDisplay(ESkill::NONE, true);
    EXPECT_EQ(img->sprite, "kept");
    // The slot does change to NONE, although the picture is left alone.
    EXPECT_EQ(d->skillCurrentlyDisplayed, ESkill::NONE);
    EXPECT_FALSE(world->log().contains("SO_Skill NONE"));
}

TEST_F(SkillDisplays, BuyingASkillUnlocksItsDisplayAtOnce) {
    UISkillDisplayStatus* s = StatusDisplay(ESkill::TripleShots);
    // A grey that differs from white in each colour channel, so the locked and unlocked tints
    // can't be confused.
    s->colorLocked = {0.2f, 0.2f, 0.2f, 1};
    Frame();
    EXPECT_EQ(s->Status(), Status::Locked);
    EXPECT_EQ(s->imgIcon->color, s->colorLocked);
    // Proves that the display filters by its own skill and does not unlock on just any purchase.
    data->UnlockSkill(ESkill::SimpleShot);  // another skill: no change
    EXPECT_EQ(s->Status(), Status::Locked);
    data->UnlockSkill(ESkill::TripleShots);
    // No frame has passed since the purchase, so the status and the colour must have changed
    // inside UnlockSkill.
    EXPECT_EQ(s->Status(), Status::Unlocked);
    EXPECT_EQ(s->imgIcon->color, glm::vec4(1));
}

TEST_F(SkillDisplays, EquippingBOverAMovesTheEquippedMark) {
    // Both skills are unlocked before their displays exist, so the displays must read the saved
    // state and can't rely on hearing the unlock.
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
    // The same slot again, so TripleShots replaces SimpleShot. Both displays must update within
    // this call: the one that lost the slot falls back to Unlocked, not Locked.
    Equip(ESkill::TripleShots, 0);
    EXPECT_EQ(a->Status(), Status::Unlocked);
    EXPECT_FALSE(a->visualEquiped->activeSelf());
    EXPECT_EQ(b->Status(), Status::Equipped);
}

}  // namespace

namespace {

// A slot button's cooldown display: icon, fill copy, dark sweep and seconds.
struct CooldownDisplay {
    eng::Image *icon, *fill, *shade;
    eng::Text* seconds;
    UISkillDisplayCooldown* display;
};

// Builds the display by hand and links its four parts before any frame runs. The world owns the
// objects, so the returned pointers are good only as long as it lives.
CooldownDisplay MakeCooldownDisplay(eng::World& world) {
    eng::Object* o = world.CreateObject("Slot");
    CooldownDisplay c{};
    auto part = [&](const char* name) { return world.CreateObject(name, o); };
    c.icon = part("Icon")->AddComponent<eng::Image>();
    c.fill = part("IconFill")->AddComponent<eng::Image>();
    c.shade = part("Shade")->AddComponent<eng::Image>();
    c.seconds = part("Seconds")->AddComponent<eng::Text>();
    c.display = o->AddComponent<UISkillDisplayCooldown>();
    c.display->_imgIconBg = eng::RefOf(c.icon);
    c.display->imgIconFill = eng::RefOf(c.fill);
    c.display->imgShade = eng::RefOf(c.shade);
    c.display->txtSeconds = eng::RefOf(c.seconds);
    return c;
}

TEST_F(SkillDisplays, AnEmptySlotShowsNoIconAndAFilledOneShowsItsOwn) {
    CooldownDisplay c = MakeCooldownDisplay(*world);
    // Both images start with a sprite, so an empty slot has to switch them off and can't pass
    // merely by having nothing to draw.
    c.icon->sprite = c.fill->sprite = "star";  // what the layout was drawn with
    c.display->SetSkillToDisplay(ESkill::NONE, true);
    // The casts give the list a single element type; Image and Text pointers together would leave
    // it undeduced.
    for (eng::Graphic* g : {(eng::Graphic*)c.icon, (eng::Graphic*)c.fill, (eng::Graphic*)c.shade,
                            (eng::Graphic*)c.seconds})
        EXPECT_FALSE(g->enabled()) << g->gameObject().name();
    c.display->SetSkillToDisplay(ESkill::MissileSalva, true);
    const std::string icon = ManagerSkillData::GetSkillSO(*world, ESkill::MissileSalva)->Icon();
    EXPECT_EQ(c.icon->sprite, icon);
    EXPECT_EQ(c.fill->sprite, icon);
    // Filling the slot must bring back all four parts, the shade and the seconds included, though
    // no cooldown has been reported yet.
    for (eng::Graphic* g : {(eng::Graphic*)c.icon, (eng::Graphic*)c.fill, (eng::Graphic*)c.shade,
                            (eng::Graphic*)c.seconds})
        EXPECT_TRUE(g->enabled()) << g->gameObject().name();
    // Unequipped again: empty again.
    c.display->SetSkillToDisplay(ESkill::NONE, true);
    EXPECT_FALSE(c.icon->enabled());
}

TEST_F(SkillDisplays, TheCooldownSweepsDarkOverWhatIsLeftWithTheSecondsLeft) {
    CooldownDisplay c = MakeCooldownDisplay(*world);
    struct Case {
        float ratio, secondsLeft;
        float shade;
        const char* text;
    };
    // The ratio is the part of the cooldown already done, so the shade covers 1 - ratio: 0.3 done
    // leaves 0.7 dark. Seconds are rounded up, so 2.1 reads "3" and 1.98 reads "2". At ratio 1 the
    // text is empty even with 0.0001 s left, which rounding up alone would show as "1".
    for (const Case& k :
         {Case{0, 3, 1, "3"}, Case{0.3f, 2.1f, 0.7f, "3"}, Case{0.34f, 1.98f, 0.66f, "2"},
          Case{0.9f, 0.3f, 0.1f, "1"}, Case{1, 0, 0, ""}, Case{1, 0.0001f, 0, ""}}) {
        c.display->UpdateUICooldown(k.ratio, k.secondsLeft);
        // A tolerance is needed because results such as 1 - 0.34 are not exact in floating point.
        EXPECT_NEAR(c.fill->fillAmount, k.ratio, 1e-6f) << k.ratio;
        EXPECT_NEAR(c.shade->fillAmount, k.shade, 1e-6f) << k.ratio;
        EXPECT_EQ(c.seconds->text, k.text) << k.ratio << " " << k.secondsLeft;
    }
}

// Every skill has an icon of its own, and none is a HUD button's.
TEST_F(SkillDisplays, EverySkillsIconIsItsOwnAndNoButtonsIcon) {
    // Kept by hand: an icon newly given to a button is checked against the skills only once it is
    // listed here.
    const std::vector<std::string> buttonIcons = {"target", "arrow_up", "arrow_down", "gear",
                                                  "back",   "lock",     "hover",      "finger"};
    std::map<std::string, std::string> owner;
    // Walks the skill numbers 1 to 10; a skill numbered above that is covered only if this bound
    // is raised.
    for (int i = 1; i <= 10; ++i) {
        const ESkill skill = ESkill(i);
        SO_Skill* so = ManagerSkillData::GetSkillSO(*world, skill);
        // Stops the test before the pointer is used when a skill has no entry in the registry.
        ASSERT_TRUE(so) << EnumName(skill);
        const std::string& icon = so->Icon();
        EXPECT_TRUE(eng::IsIconName(icon)) << EnumName(skill) << ": " << icon;
        // emplace keeps the first owner when the icon is already taken, so fresh is false and the
        // message can name both skills.
        auto [it, fresh] = owner.emplace(icon, std::string(EnumName(skill)));
        EXPECT_TRUE(fresh) << icon << " is both " << it->second << "'s and " << EnumName(skill)
                           << "'s";
        EXPECT_EQ(std::count(buttonIcons.begin(), buttonIcons.end(), icon), 0)
            << EnumName(skill) << " shows a button's icon: " << icon;
    }
}

}  // namespace
