// Small pieces of the level screens: an object hidden after its first frame,
// a reward dot lighting up, and the two-list dictionary of the content.
#include "../enemies/enemy_world.h"
#include "core/disable_on_first_update.h"
#include "core/dot_light.h"
#include "core/engine_serialized_dictionary.h"

namespace level_test {
namespace {

// Steps scene objects through single frames and checks whether they are active, then tests a
// dictionary that needs no world and so uses no fixture.
class LevelPiecesTest : public ::testing::Test, public LevelWorld {
  protected:
    LevelPiecesTest() : LevelWorld(false) {}
};

TEST_F(LevelPiecesTest, AnObjectHidesAfterItsFirstFrameOnlyOnce) {
    eng::Object* o = world.CreateObject("Popup");
    auto* d = o->AddComponent<DisableOnFirstUpdate>();
    EXPECT_TRUE(o->activeSelf());
    Frames(1);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(d->hasBeenDisabled());
    // Switched on again by hand: the component has already done its one hiding and must not repeat
    // it.
    o->SetActive(true);
    Frames(2);
    EXPECT_TRUE(o->activeSelf()) << "later activations are left alone";
}

TEST_F(LevelPiecesTest, ADotLightsItsLight) {
    eng::Object* dot = world.CreateObject("Dot");
    eng::Object* light = world.CreateObject("Light", dot);
    light->SetActive(false);
    auto* d = dot->AddComponent<DotLight>();
    d->_light = eng::RefOf(light);
    d->LightOn();
    EXPECT_TRUE(light->activeSelf());
}

TEST(EngineSerializedDictionaryTest, PairsNeedBothListsAndTheLastRepeatWins) {
    EngineSerializedDictionary<std::string, int> d;
    d["A"] = 1;
    d["B"] = 2;
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keyData, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(d.valueData, (std::vector<int>{1, 2}));
    // Two keys now face one value, so only the pair A and 1 can be rebuilt. A size of 1 also shows
    // that the old entry for B was cleared and not kept.
    d.valueData.pop_back();
    d.OnAfterDeserialize();
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(d.at("A"), 1);
    // The same key twice, first with 1 and then with 5: the later pair overwrites the earlier one.
    d.keyData = {"A", "A"};
    d.valueData = {1, 5};
    d.OnAfterDeserialize();
    EXPECT_EQ(d.at("A"), 5);
}

}  // namespace
}  // namespace level_test
