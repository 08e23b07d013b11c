// The map of each level: the stored level picks it while maps last, then a
// draw that skips the first maps, kept through deaths and redrawn after a win.
// Also the loaders the resources manager is built on.
#include <fstream>
#include <set>

#include "../enemies/enemy_world.h"
#include "core/data_manager.h"
#include "core/resources_manager.h"

namespace level_test {
namespace {

// Fills `dir` as a content folder of `count` tiny maps (Map0 ...), minus the ones in `gaps`.
const std::filesystem::path& WriteMaps(const std::filesystem::path& dir, int count,
                                       std::set<int> gaps = {}) {
    std::filesystem::create_directories(dir / "Maps");
    for (int i = 0; i < count; ++i) {
        // The numbering is not closed up: a count of 4 with a gap at 2 writes Map0, Map1 and Map3.
        if (gaps.count(i)) continue;
        std::ofstream(dir / "Maps" / ("Map" + std::to_string(i) + ".json"))
            << R"({"name": "Map)" << i
            << R"(", "components": [{"type": "Map"}], "children": [{"name": "Enemies"}]})";
    }
    return dir;
}

class MapChoiceTest : public ::testing::Test {
  protected:
    // The maps are written while the argument for the level is being worked out, so the files are
    // on disk before the world that reads them exists.
    explicit MapChoiceTest(int count = 10, std::set<int> gaps = {})
        : level(false, WriteMaps(content.path(), count, gaps)) {
        data = level.world.CreateObject("DataManager")->AddComponent<DataManager>();
        // The fields are set on a template and then copied, so the instance has its map count from
        // the start and does not have to count the files.
        auto t = level.world.CreateTemplate("ResourcesManager");
        auto* r = t->AddComponent<ResourcesManager>();
        r->numberMaps = 10;
        r->ignoreFirstMapRandom = 2;
        resources = level.world.Instantiate(*t)->GetComponent<ResourcesManager>();
    }
    // Stores the level first, because GetMap takes no argument and reads it from the data. No map
    // comes back as an empty string.
    std::string MapForLevel(int n) {
        data->SetInt(DataManager::LEVEL, n);
        auto m = resources->GetMap();
        return m ? m->name() : "";
    }
    // Cuts off the three letters of "Map", so "Map7" gives 7. An empty name would throw, which is
    // why the first draw is asserted beforehand.
    static int Number(const std::string& name) { return std::stoi(name.substr(3)); }

    // Must stay declared before the level: members are built in this order, and the level's
    // constructor argument uses the folder. It is also removed last.
    test_support::TempFolder content{"maps"};
    LevelWorld level;
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
};

TEST_F(MapChoiceTest, EachLevelPlaysItsOwnMapWhileMapsLast) {
    for (int n = 1; n <= 10; ++n) {
        resources->mapLast.reset();  // a won level
        // Levels count from 1 and maps from 0, so level 1 plays Map0 and level 10 plays Map9.
        EXPECT_EQ(MapForLevel(n), "Map" + std::to_string(n - 1));
    }
}

TEST_F(MapChoiceTest, LaterLevelsDrawPastTheFirstMapsAndKeepTheDrawUntilWon) {
    // Level 11 is the first one past the ten maps, so this is the first random draw.
    const std::string first = MapForLevel(11);
    ASSERT_FALSE(first.empty());
    EXPECT_GE(Number(first), 2);
    // A death and a retry: nothing clears the choice.
    EXPECT_EQ(MapForLevel(11), first);
    EXPECT_EQ(resources->GetMap()->name(), first);
    std::set<int> drawn;
    // The draw is random, but with eight even choices the chance that 300 draws miss one of them
    // is far below one in a billion.
    for (int i = 0; i < 300; ++i) {
        resources->mapLast.reset();
        drawn.insert(Number(MapForLevel(11 + i)));
    }
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(MapChoiceTest, TheMapIndexIsTakenModuloTheNumberOfMaps) {
    EXPECT_EQ(resources->_GetMap(13)->name(), "Map3");
    // The remainder operator of C++ would leave -1 as it is; the index has to wrap round to 9.
    EXPECT_EQ(resources->_GetMap(-1)->name(), "Map9");
}

TEST_F(MapChoiceTest, TheNumberOfMapsIsCountedWhenNotGiven) {
    // Added directly with no number set, so the component has to count the ten files by itself.
    auto* counted = level.world.CreateObject("Counted")->AddComponent<ResourcesManager>();
    EXPECT_EQ(counted->numberMaps, 10);
}

class LoaderTest : public MapChoiceTest {
  protected:
    LoaderTest() : MapChoiceTest(4, {2}) {}
};

TEST_F(LoaderTest, NumberedLoadsStopAtTheFirstGap) {
    // Map2 is missing, so the numbered load ends after two although Map3 exists. The load by
    // folder below does not depend on the numbers and finds all three.
    auto maps =
        resources->LoadIterator<eng::Object>(std::string(ResourcesManager::PATH_MAP) + "Map", 0);
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]->name(), "Map0");
    EXPECT_EQ(maps[1]->name(), "Map1");
    auto byName = resources->LoadDictionary<eng::Object>("Maps");
    EXPECT_EQ(byName.size(), 3u);
    EXPECT_TRUE(byName.count("Map3"));
}

TEST_F(LoaderTest, UnloadRequestsOfOneFrameGiveOneUnloadNextFrame) {
    // Later checks are relative to this count, since building the world may already have unloaded
    // something.
    const size_t before = level.world.resources().unloadCount();
    resources->UnloadUnusedAssets();
    resources->UnloadUnusedAssets();
    EXPECT_EQ(level.world.resources().unloadCount(), before);
    level.Frames(1);
    EXPECT_EQ(level.world.resources().unloadCount(), before + 1);
    // Two more frames show that the second request was merged into the first and not just put off.
    level.Frames(2);
    EXPECT_EQ(level.world.resources().unloadCount(), before + 1);
}

TEST_F(LoaderTest, AMissingJsonAssetIsNothing) {
    // The result is an empty optional, which a caller can tell apart from a list that was read and
    // has no elements.
    EXPECT_FALSE(resources->LoadJson<std::vector<int>>("Nope").has_value());
}

}  // namespace
}  // namespace level_test
