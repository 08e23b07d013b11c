// The base ship's stations open up as the stored level grows, and again after
// every map rebuild.
#include "flow/base_ship.h"
#include "../enemies/enemy_world.h"
#include "core/data_manager.h"
#include "flow/base_ship_console.h"

namespace level_test {
namespace {

class BaseShipTest : public ::testing::Test, public LevelWorld {
  protected:
    BaseShipTest() : LevelWorld(false) {
        data = world.CreateObject("DataManager")->AddComponent<DataManager>();
        game = world.CreateObject("Game")->AddComponent<Game>();
        ship = Spawn("BaseShip", {0, 14, -32})->GetComponent<BaseShip>();
    }
    // The order here must match the columns of the table in StationsFollowTheLevel, as the two
    // vectors are compared element by element.
    std::vector<bool> Stations() const {
        std::vector<bool> out;
        for (auto* r : {&ship->shop, &ship->skillBinding, &ship->modules, &ship->armors,
                        &ship->raceChallenger})
            out.push_back((*r)->activeSelf());
        return out;
    }
    DataManager* data = nullptr;
    BaseShip* ship = nullptr;
};

TEST_F(BaseShipTest, StationsFollowTheLevel) {
    // shop, skill workshop, module workshop, armor workshop, race rival
    const struct {
        int level;
        std::vector<bool> present;
    } cases[] = {
        {1, {true, true, true, false, false}},
        {3, {true, true, true, false, false}},
        {4, {true, true, true, true, false}},
        {6, {true, true, true, true, true}},
    };
    // All cases run on the same ship with rising levels, so each update starts from the stations
    // the last one left. The armor workshop appears between levels 3 and 4, the race rival between
    // 4 and 6.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        data->SetInt(DataManager::LEVEL, c.level);
        ship->UpdateBaseContent();
        EXPECT_EQ(Stations(), c.present);
    }
}

TEST_F(BaseShipTest, EveryRebuildReconsidersTheStations) {
    // Makes sure the armor workshop starts closed, so finding it open later can be put down to the
    // rebuild.
    ASSERT_FALSE(ship->armors->activeSelf());
    data->SetInt(DataManager::LEVEL, 4);
    // UpdateBaseContent is not called here: the reset alone must make the ship read the new level.
    game->Reset();
    EXPECT_TRUE(ship->armors->activeSelf());
    ASSERT_NE(ship->ConsoleChangeMap(), nullptr);
    EXPECT_TRUE(ship->ConsoleChangeMap()->posTP);
}

}  // namespace
}  // namespace level_test
