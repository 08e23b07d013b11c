// The scene singletons: first come keeps the slot, a second is logged and
// turned away, a destroyed one leaves the slot empty for the next.
#include <gtest/gtest.h>

#include "scene/world.h"

using namespace eng;

namespace {

struct Kind : Component {
    ENG_TYPE(Kind, Component)
  public:
    void Awake() override { claimed = world().singletons().Claim(this); }
    bool claimed = false;
};

struct OtherKind : Component {
    ENG_TYPE(OtherKind, Component)
};

struct SingletonsTest : ::testing::Test {
    SingletonsTest() {
        world.log().setEcho(false);
        world.log().setCapture(true);
    }
    Kind* Make(const char* name) { return world.CreateObject(name)->AddComponent<Kind>(); }
    World world;
};

TEST_F(SingletonsTest, TheFirstKeepsTheSlotAndASecondIsLoggedAndTurnedAway) {
    Kind* first = Make("First");
    Kind* second = Make("Second");
    EXPECT_TRUE(first->claimed);
    EXPECT_FALSE(second->claimed);
    EXPECT_EQ(world.singletons().Get<Kind>(), first);
    EXPECT_EQ(world.log().count("Huh... it seems you have two instance of Kind."), 1u);
    // Claiming again as the holder is no second instance.
    EXPECT_TRUE(world.singletons().Claim(first));
    EXPECT_EQ(world.log().count("two instance"), 1u);
}

TEST_F(SingletonsTest, EachKindHasItsOwnSlot) {
    Kind* k = Make("K");
    auto* o = world.CreateObject("O")->AddComponent<OtherKind>();
    EXPECT_TRUE(world.singletons().Claim(o));
    EXPECT_EQ(world.singletons().Get<Kind>(), k);
    EXPECT_EQ(world.singletons().Get<OtherKind>(), o);
    EXPECT_FALSE(world.log().contains("two instance"));
}

TEST_F(SingletonsTest, TheSlotEmptiesWhenItsInstanceIsDestroyed) {
    Kind* first = Make("First");
    world.Destroy(&first->gameObject());
    world.Frame(0.02f);
    EXPECT_EQ(world.singletons().Get<Kind>(), nullptr);
    Kind* next = Make("Next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(world.singletons().Get<Kind>(), next);
    EXPECT_FALSE(world.log().contains("two instance"));
}

// A floor that only declares a kind reaches the same slot by the kind's name.
TEST_F(SingletonsTest, TheKindsNameReachesTheSameSlot) {
    Kind* first = Make("First");
    EXPECT_EQ(world.singletons().Get<Kind>("Kind"), first);
    auto* second = world.CreateObject("Second")->AddComponent<OtherKind>();
    // Turned away by name too, and logged under that name.
    EXPECT_FALSE(world.singletons().Claim("Kind", RefOf(second)));
    EXPECT_EQ(world.log().count("Huh... it seems you have two instance of Kind."), 1u);
    EXPECT_TRUE(world.singletons().Claim("Kind", RefOf(first)));
    world.Destroy(&first->gameObject());
    world.Frame(0.02f);
    EXPECT_EQ(world.singletons().Get<Kind>("Kind"), nullptr);
    Kind* next = Make("Next");
    EXPECT_TRUE(next->claimed);
    EXPECT_EQ(world.singletons().Get<Kind>("Kind"), next);
}

TEST_F(SingletonsTest, EachWorldHasItsOwnSlots) {
    Make("Here");
    World other;
    other.log().setEcho(false);
    auto* there = other.CreateObject("There")->AddComponent<Kind>();
    EXPECT_TRUE(there->claimed);
    EXPECT_EQ(other.singletons().Get<Kind>(), there);
}

}  // namespace
