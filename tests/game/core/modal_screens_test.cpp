// The in-game screens show one at a time: a screen opened over another waits
// in line and opens when the one before it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/modal_screens.h"
#include "economy/ui_shop.h"
#include "flow/screens/ui_map_completed.h"
#include "scene/world.h"

namespace {

// Holds three screens of different types in one world, since the line is shared by all modal
// screens and not kept per type. All three start hidden, and each test opens and closes them
// through Show.
class ModalScreensTest : public ::testing::Test {
  protected:
    ModalScreensTest() : world(eng::WorldOptions{STORMSUIT_CONTENT_DIR, 1, false}) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        shop = Screen<UIShop>("Shop");
        done = Screen<UIMapCompleted>("MapCompleted");
        other = Screen<ModalScreen>("Other");
        world.Frame(1.f / 60);
    }
    template <class T>
    T* Screen(const std::string& name) {
        T* s = world.CreateObject(name)->AddComponent<T>();
        s->gameObject().SetActive(false);
        return s;
    }
    // Which of the three show, by name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // The list needs a single element type, so the derived pointers are cast to the base.
        // Names come out in this fixed order, not in the order of opening.
        for (const ModalScreen* s :
             {static_cast<ModalScreen*>(shop), static_cast<ModalScreen*>(done), other})
            if (s->IsShown()) out.push_back(s->gameObject().name());
        return out;
    }
    using Names = std::vector<std::string>;

    eng::World world;
    UIShop* shop = nullptr;
    UIMapCompleted* done = nullptr;
    ModalScreen* other = nullptr;
};

// Show(true) on the second screen is accepted but only puts it in line. Closing the first opens it
// within the same call, with no frame in between.
TEST_F(ModalScreensTest, ASecondScreenWaitsForTheFirstToClose) {
    shop->Show(true);
    done->Show(true);
    EXPECT_EQ(Shown(), Names{"Shop"});
    EXPECT_TRUE(ModalScreens::Of(world).IsWaiting(*done));
    shop->Show(false);
    EXPECT_EQ(Shown(), Names{"MapCompleted"});
    done->Show(false);
    EXPECT_EQ(Shown(), Names{});
}

TEST_F(ModalScreensTest, AScreenClosedWhileWaitingLeavesTheLine) {
    shop->Show(true);
    done->Show(true);
    other->Show(true);
    // If this added a second place, the single close below would leave one behind and MapCompleted
    // would open instead of Other.
    done->Show(true);  // in line once
    done->Show(false);
    shop->Show(false);
    EXPECT_EQ(Shown(), Names{"Other"});
    other->Show(false);
    EXPECT_EQ(Shown(), Names{});
}

// Were the repeated Show to queue the screen behind itself, closing it would bring it back in
// place of Shop.
TEST_F(ModalScreensTest, OpeningTheShownScreenAgainChangesNothing) {
    done->Show(true);
    done->Show(true);
    shop->Show(true);
    done->Show(false);
    EXPECT_EQ(Shown(), Names{"Shop"});
    shop->Show(false);
    EXPECT_EQ(Shown(), Names{});
}

// Switching the object off bypasses Show(false). The place must still be freed, or the next screen
// would wait for a close that never comes.
TEST_F(ModalScreensTest, AScreenSwitchedOffAnotherWayGivesUpItsPlace) {
    shop->Show(true);
    shop->gameObject().SetActive(false);
    done->Show(true);
    EXPECT_EQ(Shown(), Names{"MapCompleted"});
}

TEST_F(ModalScreensTest, ADestroyedScreenHandsItsPlaceOn) {
    shop->Show(true);
    done->Show(true);
    world.Destroy(&shop->gameObject());
    world.Frame(1.f / 60);
    // Only the waiting screen is asked here, because Shown() would read the shop pointer, whose
    // object is gone.
    EXPECT_TRUE(done->IsShown());
}

}  // namespace
