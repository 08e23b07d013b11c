// Building meshes from static geometry and querying them: paths, reachability,
// nearest points, straight walks, and which geometry counts.
#include <glm/gtc/quaternion.hpp>

#include "nav/nav_mesh_builder.h"
#include "nav_fixture.h"
#include "physics/mesh_collider.h"
#include "physics/rigidbody.h"

namespace eng::test {
namespace {

TEST_F(NavTest, PathGoesAroundAWallKeepingTheAgentRadius) {
    Floor();
    const Footprint wall = Wall();
    NavBuildSettings s;
    ASSERT_TRUE(Build(s));
    EXPECT_GT(Nav().polygonCount(), 0);

    std::vector<glm::vec3> corners;
    ASSERT_TRUE(Nav().FindPath({0, 0, -5}, {0, 0, 5}, corners));
    // The start, the goal and at least one bend at an end of the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(0, 0, -5)), 0, 0.3f);
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(0, 0, 5)), 0, 0.3f);
    EXPECT_FALSE(Crosses(corners, wall));
    for (const glm::vec3& c : corners) {
        // Corners keep (about) the agent's radius from the wall; one voxel of slack.
        EXPECT_FALSE(wall.Contains(c, s.agentRadius - s.cellSize)) << c.x << " " << c.z;
        EXPECT_NEAR(c.y, 0, 0.25f);
    }
    // Around an end of the wall: at least twice the hypotenuse to it.
    EXPECT_GT(PathLength(corners), 2 * std::sqrt(10.f * 10 + 5 * 5) - 0.5f);
}

TEST_F(NavTest, AnIslandIsOnTheMeshButOutOfReach) {
    Floor({0, 0, 0}, {20, 20});
    Floor({30, 0, 0}, {6, 6});
    ASSERT_TRUE(Build());
    // Filled beforehand so that the check below proves a failed search empties the output.
    std::vector<glm::vec3> corners{{1, 2, 3}};
    EXPECT_FALSE(Nav().FindPath({0, 0, 0}, {30, 0, 0}, corners));
    EXPECT_TRUE(corners.empty());
    // The island itself is on the mesh, so the failure above is about reach. The point to write to
    // may be null when only the answer matters.
    EXPECT_TRUE(Nav().SamplePosition({30, 0, 0}, 0.5f, nullptr));
    // Off the mesh altogether.
    EXPECT_FALSE(Nav().FindPath({0, 0, 0}, {15, 0, 0}, corners));
    EXPECT_TRUE(Nav().FindPath({0, 0, 0}, {5, 0, 5}, corners));
    // Nothing is in the way, so the path is just its start and its end.
    EXPECT_EQ(corners.size(), 2u);
}

struct SampleCase {
    const char* name;
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected;  // when found
};

class SamplePositionCases : public NavTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionCases, SnapsToTheFloor) {
    const SampleCase& c = GetParam();
    Floor();
    Wall();
    ASSERT_TRUE(Build());
    // Far from each expected point, so a success that writes nothing fails the comparisons below.
    glm::vec3 on(-99);
    ASSERT_EQ(Nav().SamplePosition(c.point, c.maxDistance, &on), c.found);
    if (!c.found) return;
    EXPECT_NEAR(on.x, c.expected.x, 0.35f);
    EXPECT_NEAR(on.y, c.expected.y, 0.25f);
    EXPECT_NEAR(on.z, c.expected.z, 0.35f);
    // The snapped point itself has to lie within the search distance, not merely in a box around
    // it.
    EXPECT_LE(glm::distance(on, c.point), c.maxDistance);
}

// TooHigh is 5 over the floor with a reach of 2, and BesideTheMap is 5 past the edge at x = 20
// with a reach of 3. AgainstTheWall expects the wall's face at 0.5 plus 0.5 of radius. The wall's
// top is only 1 thick, so keeping that radius from both edges leaves nothing to stand on, and
// OnTopOfTheWall finds nothing although the top is just 0.2 below.
INSTANTIATE_TEST_SUITE_P(
    Nav, SamplePositionCases,
    ::testing::Values(SampleCase{"Above", {3, 1.5f, 2}, 2, true, {3, 0, 2}},
                      SampleCase{"Below", {3, -0.4f, -6}, 1, true, {3, 0, -6}},
                      SampleCase{"TooHigh", {3, 5, 2}, 2, false, {}},
                      SampleCase{"BesideTheMap", {25, 0, 0}, 3, false, {}},
                      // Next to the wall: pushed out to the agent's radius from it.
                      SampleCase{"AgainstTheWall", {0, 0, 0.7f}, 1, true, {0, 0, 1.0f}},
                      SampleCase{"OnTopOfTheWall", {0, 3.2f, 0}, 0.5f, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, RaycastStopsAtTheEdgeNearTheWall) {
    Floor();
    Wall();
    ASSERT_TRUE(Build());
    NavHit hit;
    // True means the walk was blocked. The mesh ends at z = -1, the wall's face at -0.5 less the
    // agent's radius, so the walk from -5 covers about 4.
    ASSERT_TRUE(Nav().Raycast({0, 0, -5}, {0, 0, 5}, &hit));
    EXPECT_NEAR(hit.position.z, -1.0f, 0.35f);
    EXPECT_NEAR(hit.distance, 4.0f, 0.35f);
    // The normal points back towards the start.
    EXPECT_NEAR(hit.normal.z, -1, 0.05f);
    EXPECT_FALSE(Nav().Raycast({-5, 0, -5}, {5, 0, -5}, &hit));
    // From off the mesh: blocked at once.
    ASSERT_TRUE(Nav().Raycast({0, 0, 30}, {0, 0, 35}, &hit));
    // The start at z = 30 is past the floor's edge at 20, so there is no mesh to walk on and no
    // distance is covered.
    EXPECT_EQ(hit.distance, 0);
}

// A raised platform reached either by a ramp of some slope or by one step of some height.
struct ClimbCase {
    const char* name;
    float rampDegrees;  // 0: no ramp, a step of `height`
    float height;
    bool reachable;
};

class Climbing : public NavTest, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(Climbing, SlopeAndStepLimitsDecideReach) {
    const ClimbCase& c = GetParam();
    Floor();
    // Centred at half its height, so it stands on the floor with its top at exactly `height`,
    // where the path has to end.
    Box("Platform", {0, c.height / 2, 15}, {8, c.height, 10});  // z from 10 to 20
    if (c.rampDegrees > 0) {
        const float a = glm::radians(c.rampDegrees);
        // A height of 2 at 25 degrees gives a run of about 4.29 and a slope length of about 4.73;
        // at 60 degrees they are about 1.15 and 2.31.
        const float run = c.height / std::tan(a), length = c.height / std::sin(a);
        // Centred on the middle of the slope and lowered by half its thickness, which keeps its
        // upper face close to the line from floor to platform edge. The extra 0.4 of length makes
        // both ends overlap what they lead to, so no gap decides the result.
        Object* ramp =
            Box("Ramp", {0, c.height / 2 - 0.1f, 10 - run / 2}, {4, 0.2f, length + 0.4f});
        // Rising towards +Z.
        ramp->transform().setRotation(glm::angleAxis(-a, glm::vec3(1, 0, 0)));
    }
    NavBuildSettings s;  // 45 degrees, 0.4 m climb
    ASSERT_TRUE(Build(s));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(Nav().FindPath({0, 0, -5}, {0, c.height, 15}, corners), c.reachable);
}

INSTANTIATE_TEST_SUITE_P(Nav, Climbing,
                         ::testing::Values(ClimbCase{"GentleRamp", 25, 2, true},
                                           ClimbCase{"SteepRamp", 60, 2, false},
                                           ClimbCase{"LowStep", 0, 0.3f, true},
                                           ClimbCase{"HighStep", 0, 0.8f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A block in the middle of the way, in one of the forms the build must leave out (or not).
enum class Block { Static, Rigidbody, Trigger, DisabledCollider, InactiveObject, OtherLayer };

class BlockingGeometry : public NavTest, public ::testing::WithParamInterface<Block> {};

TEST_P(BlockingGeometry, OnlyStaticSolidCollidersInTheMaskBlock) {
    Floor();
    // Stands across the straight line from start to goal, but leaves room on both sides to walk
    // round it.
    Object* block = Box("Block", {0, 1, 0}, {4, 2, 1});
    switch (GetParam()) {
        case Block::Static:
            break;
        case Block::Rigidbody:
            // Kinematic, so physics does not move it, yet having a Rigidbody at all is enough to
            // leave it out of the mesh.
            block->AddComponent<Rigidbody>()->setIsKinematic(true);
            break;
        case Block::Trigger:
            block->GetComponent<BoxCollider>()->setIsTrigger(true);
            break;
        case Block::DisabledCollider:
            block->GetComponent<BoxCollider>()->setEnabled(false);
            break;
        case Block::InactiveObject:
            block->SetActive(false);
            break;
        case Block::OtherLayer:
            block->setLayer(5);
            break;
    }
    NavBuildSettings s;
    // Clears bit 5 alone, which drops layer 5 and keeps the others. The mask is the same for all
    // cases; only OtherLayer moves its block to that layer.
    s.layerMask = ~(1 << 5);
    ASSERT_TRUE(Build(s));
    std::vector<glm::vec3> corners;
    // Succeeds in each case, since even the static block can be walked round. What differs is the
    // shape of the path.
    ASSERT_TRUE(Nav().FindPath({0, 0, -5}, {0, 0, 5}, corners));
    // Two corners are a straight walk through the block's place, and more mean a detour. Only the
    // static block may cause one.
    EXPECT_EQ(corners.size() == 2, GetParam() != Block::Static) << corners.size();
}

INSTANTIATE_TEST_SUITE_P(Nav, BlockingGeometry,
                         ::testing::Values(Block::Static, Block::Rigidbody, Block::Trigger,
                                           Block::DisabledCollider, Block::InactiveObject,
                                           Block::OtherLayer));

// A tall box, upright or turned: nothing inside it counts as floor, its top does.
struct SolidCase {
    const char* name;
    glm::vec3 axis;
    float degrees;
};

class SolidBoxes : public NavTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidBoxes, HaveNoFloorInside) {
    const SolidCase& c = GetParam();
    Floor();
    const glm::quat turn = glm::angleAxis(glm::radians(c.degrees), c.axis);
    Object* box = Box("Box", {0, 2, 0}, {6, 4, 6});
    box->transform().setRotation(turn);
    ASSERT_TRUE(Build());
    // The floor runs on underneath the box, but this part of it is inside the solid and must not
    // count.
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 0.5f, nullptr));
    // From the centre of the upright box both the floor and the top are 2 away, beyond the reach
    // of 1.5, so a hit could only be a false floor inside.
    EXPECT_FALSE(Nav().SamplePosition({0, 2, 0}, 1.5f, nullptr));
    // The face now on top (the local axis nearest to up).
    glm::vec3 up(0);  // from the centre to the middle of that face
    // Looks for the half axis whose direction is closest to vertical. Heights are divided by
    // length because the half sizes differ, 3 against 2, and a long axis that leans could
    // otherwise win over a short upright one.
    for (glm::vec3 half : {glm::vec3(3, 0, 0), glm::vec3(0, 2, 0), glm::vec3(0, 0, 3)}) {
        const glm::vec3 w = turn * half;
        // The lower bound on the length avoids 0 / 0 on the first pass, while `up` is still zero.
        if (std::abs(w.y) / glm::length(w) > std::abs(up.y) / std::max(glm::length(up), 1e-6f))
            up = w.y > 0 ? w : -w;
    }
    // OnItsSide turns the x axis upright, so `up` is (0, 3, 0) and the top is looked for at y = 5;
    // Upright gives (0, 2, 0) and y = 4.
    EXPECT_TRUE(Nav().SamplePosition(glm::vec3(0, 2, 0) + up, 0.5f, nullptr));
}

// The 20 degree tilt stays under the default slope limit of 45, so the leaning top still has to
// count as floor.
INSTANTIATE_TEST_SUITE_P(Nav, SolidBoxes,
                         ::testing::Values(SolidCase{"Upright", {0, 1, 0}, 0},
                                           SolidCase{"Turned", {0, 1, 0}, 30},
                                           SolidCase{"Tilted", {1, 0, 0}, 20},
                                           SolidCase{"OnItsSide", {0, 0, 1}, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, MeshColliderTrianglesCountFromEitherSide) {
    // Two quads side by side, one wound to face up and one to face down.
    const std::vector<glm::vec3> quad{{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    Object* up = world.CreateObject("Up", map);
    // The order 0, 3, 2 makes the triangle's normal point to +Y; the second quad lists the same
    // corners the other way round.
    up->AddComponent<MeshCollider>()->SetMesh(quad, {0, 3, 2, 0, 2, 1});
    Object* down = world.CreateObject("Down", map);
    // Puts its left edge at x = 5, exactly on the right edge of the first quad.
    down->transform().setPosition({10, 0, 0});
    down->AddComponent<MeshCollider>()->SetMesh(quad, {0, 1, 2, 0, 2, 3});
    ASSERT_TRUE(Build());
    std::vector<glm::vec3> corners;
    // Starts on one quad and ends on the other, so it succeeds only if both count as floor and
    // join at x = 5.
    EXPECT_TRUE(Nav().FindPath({-3, 0, 0}, {13, 0, 0}, corners));
}

TEST_F(NavTest, BadSettingsLeaveNoMesh) {
    Floor();
    // A good mesh comes first, so the checks below show that a failed build also discards the mesh
    // that was there.
    ASSERT_TRUE(Build());
    NavBuildSettings s;
    s.cellSize = 0;
    EXPECT_FALSE(Build(s));
    EXPECT_FALSE(Nav().ready());
    EXPECT_NE(Nav().lastError().find("cellSize"), std::string::npos);
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 1, nullptr));
    std::vector<glm::vec3> corners;
    EXPECT_FALSE(Nav().FindPath({0, 0, 0}, {1, 0, 1}, corners));
    // Without a mesh a straight walk counts as blocked, the same answer as for a start off the
    // mesh.
    EXPECT_TRUE(Nav().Raycast({0, 0, 0}, {1, 0, 1}));
}

TEST_F(NavTest, ManyTilesJoinUpAndTheSameInputGivesTheSameMesh) {
    // Small tiles: the path crosses many tile borders.
    Floor({0, 0, 0}, {60, 60});
    Wall();
    NavBuildSettings s;
    s.tileSize = 16;
    ASSERT_TRUE(Build(s));
    EXPECT_GT(Nav().tileCount(), 50);
    std::vector<glm::vec3> once, again;
    // The straight line between these corners passes through the wall at the origin, so the path
    // has to bend as well as cross tiles.
    ASSERT_TRUE(Nav().FindPath({-25, 0, -25}, {25, 0, 25}, once));
    const int polygons = Nav().polygonCount();
    // Changed for the second build only: the number of threads must not influence the mesh.
    s.threads = 1;
    ASSERT_TRUE(Build(s));
    ASSERT_TRUE(Nav().FindPath({-25, 0, -25}, {25, 0, 25}, again));
    EXPECT_EQ(Nav().polygonCount(), polygons);
    // Compared exactly, corner by corner. Equal polygon counts alone could hide small differences
    // in the vertices.
    EXPECT_EQ(once, again);
}

TEST_F(NavTest, RawGeometryRejectsBadIndices) {
    NavGeometry g;
    const std::vector<glm::vec3> tri{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 3 is one past the last of three vertices. The next call gives two indices, which do
    // not make a whole triangle.
    EXPECT_FALSE(g.AddTriangles(tri, std::vector<int>{0, 1, 3}, glm::mat4(1)));
    EXPECT_FALSE(g.AddTriangles(tri, std::vector<int>{0, 1}, glm::mat4(1)));
    EXPECT_TRUE(g.empty());
    // Written directly, past the checks of AddTriangles. There are no vertices, so each index is
    // out of range and Build has to find that out itself.
    g.triangles = {0, 1, 2};
    NavMesh nav;
    EXPECT_FALSE(nav.Build(g, {}));
    EXPECT_NE(nav.lastError().find("out of range"), std::string::npos);
}

}  // namespace
}  // namespace eng::test
