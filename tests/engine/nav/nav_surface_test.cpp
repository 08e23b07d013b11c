// The surface component: building with the map, clearing when it goes, and a
// map loaded from content.
#include "nav_fixture.h"
#include "resources/resources.h"

namespace eng::test {
namespace {

TEST_F(NavTest, ASurfaceBuildsOnStartAndDestroyingItClearsTheMesh) {
    Floor();
    Wall();
    auto* surface = map->AddComponent<NavMeshSurface>();
    NavMeshAgent* a = Agent({0, 0, -5});
    EXPECT_FALSE(NavMesh::Of(world).ready());
    Frames(1);
    ASSERT_TRUE(surface->isCurrent());
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    Frames(10);

    world.Destroy(map);
    Frames(1);
    EXPECT_FALSE(Nav().ready());
    EXPECT_FALSE(Nav().SamplePosition({0, 0, -5}, 1, nullptr));
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->SetDestination({0, 0, 5}));
    const glm::vec3 at = a->transform().position();
    Frames(10);
    EXPECT_EQ(a->transform().position(), at);

    // The next map brings its own mesh.
    map = world.CreateObject("Map2");
    Floor();
    auto* next = map->AddComponent<NavMeshSurface>();
    Frames(1);
    EXPECT_TRUE(next->isCurrent());
    EXPECT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, RebuildPicksUpNewGeometryAndAnotherSurfaceTakesOver) {
    Floor();
    auto* surface = map->AddComponent<NavMeshSurface>();
    Frames(1);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(Nav().FindPath({0, 0, -5}, {0, 0, 5}, corners));
    EXPECT_EQ(corners.size(), 2u);
    Wall();
    ASSERT_TRUE(surface->Rebuild());
    ASSERT_TRUE(Nav().FindPath({0, 0, -5}, {0, 0, 5}, corners));
    EXPECT_GT(corners.size(), 2u);

    // A second surface's build replaces the first; the first going away leaves it.
    Object* other = world.CreateObject("Other");
    Box("OtherFloor", {0, -0.5f, 0}, {10, 1, 10}, other);
    auto* second = other->AddComponent<NavMeshSurface>();
    Frames(1);
    EXPECT_TRUE(second->isCurrent());
    EXPECT_FALSE(surface->isCurrent());
    world.Destroy(surface);
    Frames(1);
    EXPECT_TRUE(Nav().ready());
    // Switching the current one off clears.
    second->setEnabled(false);
    EXPECT_FALSE(Nav().ready());
    second->setEnabled(true);
    EXPECT_TRUE(second->isCurrent());
}

class NavContentTest : public NavTest {
  protected:
    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = std::string(STORMSUIT_TEST_DATA_DIR) + "/content";
        return o;
    }
    NavContentTest() : NavTest(Options()) {}
};

TEST_F(NavContentTest, AMapFromContentBuildsWithItsSettings) {
    Object* root = world.LoadScene("Maps/NavArena");
    ASSERT_NE(root, nullptr);
    auto* surface = root->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_FLOAT_EQ(surface->settings.agentRadius, 0.8f);
    EXPECT_EQ(surface->settings.geometry, NavGeometrySource::Colliders);
    EXPECT_FLOAT_EQ(surface->settings.cellSize, 0.3f);  // not given: the default
    Object* walker = root->Find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* agent = walker->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 6);
    Frames(1);
    ASSERT_TRUE(surface->isCurrent()) << Nav().lastError();
    // The ramp (a collision mesh resource) joins the floor to the deck.
    std::vector<glm::vec3> corners;
    EXPECT_TRUE(Nav().FindPath({0, 0, -8}, {0, 2, 12}, corners));
    // The wide agent's radius: the gap between the pillars (1.4 m) is closed.
    EXPECT_FALSE(Nav().SamplePosition({0, 0, -3}, 0.3f, nullptr));
    ASSERT_TRUE(agent->SetDestination({0, 2, 12}));
    for (int i = 0; i < 600 && agent->hasPath(); ++i) Frames(1);
    EXPECT_NEAR(glm::distance(walker->transform().position(), glm::vec3(0, 2, 12)), 0, 0.3f);
}

TEST(NavSettingsJson, UnknownGeometryNameIsAContentError) {
    NavBuildSettings s;
    EXPECT_THROW(nlohmann::json({{"geometry", "voxels"}}).get_to(s), nlohmann::json::exception);
    nlohmann::json({{"geometry", "both"}, {"agentHeight", 1.5}}).get_to(s);
    EXPECT_EQ(s.geometry, NavGeometrySource::Both);
    EXPECT_FLOAT_EQ(s.agentHeight, 1.5f);
    EXPECT_EQ(nlohmann::json(s)["geometry"], "both");
}

}  // namespace
}  // namespace eng::test
