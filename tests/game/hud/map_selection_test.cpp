// The map selection: the maps already reached can be chosen, the one in play
// cannot; a choice plays that map now and leaves the stored level alone.
#include "../enemies/enemy_world.h"
#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "flow/base_ship.h"
#include "flow/screens/b_world_slot.h"
#include "flow/screens/ui_map_selection.h"
#include "ui/button.h"
#include "ui/image.h"

namespace level_test {
namespace {

class MapSelectionTest : public ::testing::Test, public LevelWorld {
  protected:
    MapSelectionTest() : LevelWorld(true) {}

    // The order matters: the level is stored before the Game is instantiated, because the first
    // map follows from it. Level 3 starts on Map2.
    void Build(int storedLevel) {
        data = world.CreateObject("DataManager")->AddComponent<DataManager>();
        data->SetInt(DataManager::LEVEL, storedLevel);
        resources = world.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
        AddSkillRegistry();
        BaseShip* ship = Spawn("BaseShip", {0, 14, -32})->GetComponent<BaseShip>();
        auto t = world.CreateTemplate("Game");
        // The ship reference is set on the template, so the instance carries it from its creation.
        t->AddComponent<Game>()->_baseShip = eng::RefOf(ship);
        game = world.Instantiate(*t)->GetComponent<Game>();
        // Asleep until first shown, as the scene's screens are.
        eng::Object* o = world.CreateObject("MapSelection");
        o->SetActive(false);
        // Six slots under the sleeping screen, each with a button and its image on one object and
        // a separate lock object. The selection is added after them, when the slots and their
        // references are complete.
        for (int level = 1; level <= 6; ++level) {
            eng::Object* s = world.CreateObject("Slot" + std::to_string(level), o);
            auto* slot = s->AddComponent<BWorldSlot>();
            slot->_levelNumber = level;
            eng::Object* b = world.CreateObject("Button", s);
            b->AddComponent<eng::Image>();
            slot->_bSlot = eng::RefOf(b->AddComponent<eng::Button>());
            slot->_lock = eng::RefOf(world.CreateObject("Lock", s));
        }
        selection = o->AddComponent<UIMapSelection>();
        Frames(2);
    }
    BWorldSlot* Slot(int level) const { return selection->SlotOf(level); }
    // Raises the click event itself instead of simulating a press, so it can also be sent to a
    // slot whose button is not interactable. The frame afterwards lets the choice take effect.
    void Choose(int level) {
        Slot(level)->_bSlot->onClick.Invoke();
        Frames(1);
    }
    // Map names count from 0 and levels from 1, so level 1 is "Map0" and level 3 is "Map2".
    std::string MapInPlay() const { return game->map()->gameObject().name(); }

    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    UIMapSelection* selection = nullptr;
};

// Two flags are needed because not selectable does not mean locked: the map in play, level 3 here,
// is neither.
struct SlotCase {
    int level;
    bool selectable, locked;
};

// At stored level 3: the maps before it can be chosen, its own cannot (its
// image is hidden), the later ones are locked.
TEST_F(MapSelectionTest, OnlyReachedMapsOtherThanTheOneInPlayCanBeChosen) {
    Build(3);
    selection->Show(true);
    Frames(1);
    ASSERT_TRUE(selection->IsShown());
    EXPECT_EQ(selection->currentLevel, 3);
    for (SlotCase c :
         {SlotCase{1, true, false}, SlotCase{2, true, false}, SlotCase{3, false, false},
          SlotCase{4, false, true}, SlotCase{6, false, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        BWorldSlot* slot = Slot(c.level);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->IsSelectable(), c.selectable);
        EXPECT_EQ(slot->_bSlot->interactable, c.selectable);
        EXPECT_EQ(slot->_bSlot->gameObject().GetComponent<eng::Image>()->enabled(), c.selectable);
        EXPECT_EQ(slot->_lock->activeSelf(), c.locked);
    }
    // Clicks are then sent to the map in play and to a locked one. Comparing names shows that no
    // other map took its place.
    const std::string before = MapInPlay();
    Choose(3);
    Choose(5);
    EXPECT_EQ(MapInPlay(), before) << "neither the map in play nor a locked one is built";
}

TEST_F(MapSelectionTest, AChoicePlaysThatMapNowAndKeepsTheStoredLevel) {
    Build(3);
    ASSERT_EQ(MapInPlay(), "Map2");
    selection->Show(true);
    Frames(1);
    Choose(1);
    EXPECT_EQ(MapInPlay(), "Map0");
    EXPECT_EQ(data->GetLevel(), 3) << "no progress lost";
    EXPECT_EQ(game->state(), Game::States::Playing);
    // The map changes at once, but the screen is given half a second to close before it is
    // checked.
    Seconds(0.5f);
    EXPECT_FALSE(selection->IsShown()) << "the selection closes";
    // A retry plays the chosen map again; the next level follows the stored one.
    game->Reset();
    EXPECT_EQ(MapInPlay(), "Map0");
    // Showing the screen again must refresh the slots: level 1 is now in play and closed to
    // choice, while level 3, still the stored level, becomes selectable.
    selection->Show(true);
    Frames(1);
    EXPECT_EQ(selection->currentLevel, 1) << "the chosen map is the one in play";
    EXPECT_FALSE(Slot(1)->IsSelectable());
    EXPECT_TRUE(Slot(3)->IsSelectable());
    selection->Show(false);
    // Counts from the stored level, not from the chosen map: 3 becomes 4, which is Map3. Counting
    // from the chosen level 1 would have given level 2 and Map1.
    game->NextLevel();
    EXPECT_EQ(data->GetLevel(), 4);
    EXPECT_EQ(MapInPlay(), "Map3");
}

}  // namespace
}  // namespace level_test
