// Searchable objects: the registry counts open searches per kind, objects of
// a searched kind can be picked by the listed tags, and come back after their
// respawn time unless the search ended meanwhile.
#include <gtest/gtest.h>

#include <vector>

#include "drops_world.h"
#include "economy/manager_pickables.h"
#include "economy/pickable.h"
#include "physics/sphere_collider.h"
#include "render/outline.h"

namespace drops_test {
namespace {

// Plays through the life of a searchable object: a search opens, a tagged collider touches the
// object, it hides, and it returns later or stays hidden. The fixture creates the registry before
// spawning the barrel, and records the pickup and search-ended events in lists for the tests to
// compare. Those events are reached without a world, so the fixture must clean up after itself.
class Pickables : public DropsWorld {
  protected:
    Pickables() {
        manager = level.world.CreateObject("ManagerPickables")->AddComponent<ManagerPickables>();
        removed.clear();
        ManagerPickables::OnRemoveSearchID().AddListener(
            [this](PickableID id) { removed.push_back(id); });
        pickups.clear();
        // The listener captures this fixture, so its id is kept to unhook it before the fixture
        // goes away.
        pickupListener =
            Pickable::OnAnyPickup().AddListener([this](PickableID id) { pickups.push_back(id); });
        barrel = level.Spawn("Templates/Pickables/Barrel", {0, 0, 5})->GetComponent<Pickable>();
        // An object takes up its search state on its first frame, so the barrel needs one before
        // the tests begin.
        level.Frames(1);
    }
    ~Pickables() override {
        Pickable::OnAnyPickup().RemoveListener(pickupListener);
        // Removed at once, not at the end of a frame. The level belongs to the base class and is
        // still alive while this body runs.
        level.world.DestroyImmediate(&manager->gameObject());
    }

    // A collider tagged `tag` touching the barrel.
    void Touch(const std::string& tag) {
        eng::Object* o = level.world.CreateObject("Toucher");
        o->setTag(tag);
        // Calls the trigger handler directly, so no physics step or real overlap is needed.
        barrel->OnTriggerEnter(*o->AddComponent<eng::SphereCollider>());
    }
    // Being picked hides the model child, so its active flag tells whether the object is present;
    // the outline sits on that same child.
    bool Visible() const { return barrel->visual.get()->activeSelf(); }
    bool Outlined() const { return barrel->visual.get()->GetComponent<eng::Outline>()->enabled(); }

    ManagerPickables* manager = nullptr;
    Pickable* barrel = nullptr;
    std::vector<PickableID> removed, pickups;
    eng::ListenerId pickupListener = 0;
};

TEST_F(Pickables, NotSearchedIsSceneryThatCannotBePicked) {
    EXPECT_FALSE(barrel->IsPickable());
    EXPECT_FALSE(Outlined());
    // Player is an accepted tag, so only the missing search can stop this pickup.
    Touch("Player");
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(pickups.empty());
}

TEST_F(Pickables, TheLastOfTwoSearchesSwitchesTheKindOff) {
    ManagerPickables::AddSearchedID(level.world, PickableID::Barrel);
    ManagerPickables::AddSearchedID(level.world, PickableID::Barrel);
    EXPECT_TRUE(barrel->IsPickable());
    EXPECT_TRUE(Outlined());
    ManagerPickables::RemoveSearchedID(level.world, PickableID::Barrel);
    // Two searches were opened and one was closed, so one still keeps the kind pickable.
    EXPECT_TRUE(barrel->IsPickable());
    EXPECT_TRUE(removed.empty());
    ManagerPickables::RemoveSearchedID(level.world, PickableID::Barrel);
    EXPECT_FALSE(barrel->IsPickable());
    EXPECT_FALSE(Outlined());
    // The event fires once, when the last search closes, not for each removal.
    EXPECT_EQ(removed, std::vector<PickableID>{PickableID::Barrel});
    // Not searched any more: nothing happens.
    ManagerPickables::RemoveSearchedID(level.world, PickableID::Barrel);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(Pickables, OnlyListedTagsPickItUp) {
    ManagerPickables::AddSearchedID(level.world, PickableID::Barrel);
    Touch("Enemy");
    EXPECT_TRUE(Visible());
    Touch("Player");
    EXPECT_FALSE(Visible());
    EXPECT_EQ(pickups, std::vector<PickableID>{PickableID::Barrel});
    EXPECT_TRUE(level.world.log().contains("Pickup Barrel"));
}

TEST_F(Pickables, APickedObjectComesBackAfterItsRespawnTime) {
    ManagerPickables::AddSearchedID(level.world, PickableID::Barrel);
    Touch("Player");
    // 29 seconds and then 1.1 more bracket the respawn time, which ends between 29 and 30.1
    // seconds.
    level.Seconds(29);
    EXPECT_FALSE(Visible());
    level.Seconds(1.1f);
    EXPECT_TRUE(Visible());
    EXPECT_TRUE(barrel->IsPickable());
}

TEST_F(Pickables, APickedObjectStaysHiddenWhenTheSearchEnds) {
    ManagerPickables::AddSearchedID(level.world, PickableID::Barrel);
    Touch("Player");
    ManagerPickables::RemoveSearchedID(level.world, PickableID::Barrel);
    // Longer than the 30.1 seconds after which the barrel is back in the test above, so the ended
    // search is what keeps it hidden.
    level.Seconds(31);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(barrel->IsPickable());
}

TEST_F(Pickables, ASearchOpenedBeforeTheObjectStartsEnablesIt) {
    // The crate does not exist yet and cannot hear about this search, so it has to ask the
    // registry when it starts.
    ManagerPickables::AddSearchedID(level.world, PickableID::Crate);
    auto* crate = level.Spawn("Templates/Pickables/Crate", {3, 0, 5})->GetComponent<Pickable>();
    EXPECT_FALSE(crate->IsPickable());
    level.Frames(1);
    EXPECT_TRUE(crate->IsPickable());
}

}  // namespace
}  // namespace drops_test
