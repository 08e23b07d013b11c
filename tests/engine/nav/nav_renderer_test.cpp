// Drawn meshes as navigation geometry. Kept apart from the collider tests:
// the render and physics headers each define their own eng::Bounds.
#include <gtest/gtest.h>

#include "nav/nav_mesh.h"
#include "render/mesh_renderer.h"
#include "scene/world.h"

namespace eng::test {
namespace {

TEST(NavRenderers, GiveGeometryOnlyWhenAsked) {
    World world;
    world.log().setEcho(false);
    world.log().setCapture(true);
    Object* map = world.CreateObject("Map");
    Object* ground = world.CreateObject("Ground", map);
    ground->AddComponent<MeshRenderer>()->mesh = "plane";
    ground->transform().setLocalScale({20, 1, 20});
    NavMesh& nav = NavMesh::Of(world);
    NavBuildSettings s;
    ASSERT_TRUE(nav.Build(*map, s));  // colliders only: nothing to stand on
    EXPECT_TRUE(nav.ready());
    EXPECT_EQ(nav.polygonCount(), 0);
    EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 1, nullptr));
    for (NavGeometrySource source : {NavGeometrySource::Renderers, NavGeometrySource::Both}) {
        s.geometry = source;
        ASSERT_TRUE(nav.Build(*map, s));
        glm::vec3 on(0);
        ASSERT_TRUE(nav.SamplePosition({3, 0.5f, -4}, 1, &on));
        EXPECT_NEAR(on.y, 0, 0.25f);
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(nav.FindPath({-8, 0, -8}, {8, 0, 8}, corners));
    }
}

}  // namespace
}  // namespace eng::test
