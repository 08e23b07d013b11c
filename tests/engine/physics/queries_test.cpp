// Queries: rays (closest and all), masks, triggers, overlaps, sweeps, capsule
// penetration and mesh colliders.
#include <filesystem>
#include <fstream>

#include "physics_fixture.h"

namespace eng::test {
namespace {

// Three boxes along +z on the layers Default, Enemy and Ground.
class QueriesTest : public PhysicsTest {
  protected:
    // The boxes are 1 deep, so their near faces are at z = 4.5, 9.5 and 14.5, the numbers most
    // distances below come from. The layer names must be set before a test builds a mask from
    // them.
    QueriesTest() {
        LayerMask::SetLayerName(8, "Enemy");
        LayerMask::SetLayerName(9, "Ground");
        StaticBox("Near", {0, 0, 5}, {1, 1, 1}, 0);
        StaticBox("Middle", {0, 0, 10}, {1, 1, 1}, 8);
        StaticBox("Far", {0, 0, 15}, {1, 1, 1}, 9);
    }
};

TEST_F(QueriesTest, RaycastFindsTheClosestAndRaycastAllFindsEveryHitInOrder) {
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.object->name(), "Near");
    // The near face is half a metre before the centre at z = 5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

    auto all = physics->RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].object->name(), "Near");
    EXPECT_EQ(all[1].object->name(), "Middle");
    EXPECT_EQ(all[2].object->name(), "Far");
    EXPECT_NEAR(all[2].distance, 14.5f, 1e-3f);

    // The hit argument may be left out when only the yes or no matters.
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 4));  // too short
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {0, 0, -1}, 100));
    // Takes an end point in place of a direction and length. The segment ends at z = 6, beyond
    // Near's face.
    EXPECT_TRUE(physics->Linecast({0, 0, 0}, {0, 0, 6}, &hit));
    EXPECT_EQ(hit.object->name(), "Near");
}

struct MaskCase {
    const char* name;
    std::vector<std::string> layers;
    const char* expected;  // "" for no hit
};

class RaycastMasks : public QueriesTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMasks, FilterWhatTheRayHits) {
    const int mask = LayerMask::GetMask(GetParam().layers);
    RaycastHit hit;
    const bool any = physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, mask);
    // The hit is only read after a success, so a miss is compared as an empty string.
    EXPECT_EQ(any ? hit.object->name() : std::string(), GetParam().expected);
}

// Middle wins for Ground and Enemy together because it is nearer, whatever the order of the names.
// No box is on Water, and Nope names no layer here, so both masks must hit nothing.
INSTANTIATE_TEST_SUITE_P(Physics, RaycastMasks,
                         ::testing::Values(MaskCase{"all", {"Default", "Enemy", "Ground"}, "Near"},
                                           MaskCase{"enemy", {"Enemy"}, "Middle"},
                                           MaskCase{"ground", {"Ground"}, "Far"},
                                           MaskCase{"enemyOrGround", {"Ground", "Enemy"}, "Middle"},
                                           MaskCase{"water", {"Water"}, ""},
                                           MaskCase{"unknownName", {"Nope"}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueriesTest, IgnoreRaycastLayerIsSkippedByDefault) {
    // There is no step between this change and the rays, so queries have to see the new layer at
    // once.
    world.Find("Near")->setLayer(LayerMask::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.object->name(), "Middle");
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, LayerMask::kAllLayers));
    EXPECT_EQ(hit.object->name(), "Near");
}

TEST_F(QueriesTest, TriggersAreReportedUnlessIgnored) {
    // The zone covers z = 1.5 to 2.5, in front of Near, so the ray meets it first unless triggers
    // are ignored.
    Object* zone = StaticBox("Zone", {0, 0, 2}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.object, zone);
    ASSERT_TRUE(physics->Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit, LayerMask::kDefaultRaycastLayers,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.object->name(), "Near");
    // This sphere reaches from z = 1 to 3 and touches only the zone. Ignoring triggers must
    // therefore leave an empty list.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 2}, 1).size(), 1u);
    EXPECT_TRUE(
        physics->OverlapSphere({0, 0, 2}, 1, LayerMask::kAllLayers, QueryTriggers::Ignore).empty());
}

TEST_F(QueriesTest, OverlapSphereFiltersByMask) {
    // A sphere at z = 10 with radius 6 touches all three.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 10}, 6).size(), 3u);
    // The sphere is unchanged, so any difference in the result comes from the mask alone.
    auto enemies = physics->OverlapSphere({0, 0, 10}, 6, LayerMask::GetMask({"Enemy"}));
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->gameObject().name(), "Middle");
    auto two = physics->OverlapSphere({0, 0, 10}, 6, LayerMask::GetMask({"Default", "Ground"}));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->gameObject().name(), "Near");  // creation order
    // The small sphere lies inside Middle, which isn't on the Ground layer, so being inside a box
    // doesn't get round the mask.
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 10}, 0.2f, LayerMask::GetMask({"Ground"})).empty());
    EXPECT_TRUE(physics->OverlapSphere({5, 5, 5}, 1).empty());
}

TEST_F(QueriesTest, ShapeCastsStopAtTheFirstSurface) {
    RaycastHit hit;
    ASSERT_TRUE(physics->SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.object->name(), "Near");
    // The distance is how far the centre travels, not where the surfaces meet: 4.5 less the radius
    // of 0.25.
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    // A capsule lying along x, wider than the boxes, sweeps past Near's side.
    ASSERT_TRUE(physics->CapsuleCast({-1, 0, 0}, {1, 0, 0}, 0.3f, {0, 0, 1}, 100, &hit,
                                     LayerMask::GetMask({"Enemy"})));
    EXPECT_EQ(hit.object->name(), "Middle");
    // Near is in the way too, but the mask leaves it out. The capsule stops its radius short of
    // Middle's face: 9.5 - 0.3 = 9.2.
    EXPECT_NEAR(hit.distance, 9.2f, 0.02f);
}

TEST_F(QueriesTest, SweepCapsuleSkipsTheIgnoredObjectAndTriggers) {
    Object* self = Make("Self", {0, 0, 0});
    // Sits where the sweep begins, like a character that sweeps its own shape. Passing the object
    // as ignored keeps it from being hit.
    self->AddComponent<CapsuleCollider>();
    Object* zone = StaticBox("Zone", {0, 0, 2}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(physics->SweepCapsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, {0, 0, 1}, 10, &hit,
                                      LayerMask::kAllLayers, self));
    EXPECT_EQ(hit.object->name(), "Near");
    // The trigger zone lies on the way and is passed through. The capsule then stops at 4.5 - 0.5
    // = 4.
    EXPECT_NEAR(hit.distance, 4, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1, 0.01f);
    // A reach of 3.5 ends half a metre before the contact distance of 4, so nothing may be
    // reported.
    EXPECT_FALSE(physics->SweepCapsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, {0, 0, 1}, 3.5f, &hit,
                                       LayerMask::kAllLayers, self));
}

// One body of two parts: the ignored object holds one, a sibling the other.
// Skipping the ignored part must not skip the whole body, and a body the
// query cannot take as a whole (ignored, or masked out) is never reported.
TEST_F(QueriesTest, SweepsSkipIgnoredPartsOfABodyButNotItsOtherParts) {
    Object* ship = Make("Ship", {0, 0, 2.5f});
    // Kinematic, so gravity doesn't move the ship in the step before the sweeps.
    ship->AddComponent<Rigidbody>()->setIsKinematic(true);
    Object* self = Make("Self", {0, 0, 2.5f}, ship);
    self->AddComponent<CapsuleCollider>();
    Object* hull = Make("Hull", {0, 0, 4}, ship);
    // A thin plate from z = 3.9 to 4.1, between the start of the sweep and Near.
    hull->AddComponent<BoxCollider>()->setSize({2, 2, 0.2f});
    Steps(1);
    // The sweep starts right on Self's collider, so the ignored part is the first thing it could
    // touch.
    const glm::vec3 bottom{0, -0.5f, 2.5f}, top{0, 0.5f, 2.5f};
    struct Case {
        const char* name;
        const Object* ignore;
        int mask;
        const char* hit;  // null: nothing within reach
        float distance;
    };
    // The capsule's front starts at z = 2.5 + 0.5 = 3, and each distance is measured from there:
    // 3.9 for Hull gives 0.9, 4.5 for Near gives 1.5, and 9.5 for Middle gives 6.5. Ignoring the
    // ship leaves out both of its child parts; the Enemy mask leaves out the ship and Near.
    const Case cases[] = {
        {"own part ignored, sibling part hit", self, LayerMask::kAllLayers, "Hull", 0.9f},
        {"whole body ignored", ship, LayerMask::kAllLayers, "Near", 1.5f},
        {"masked out", nullptr, LayerMask::GetMask({"Enemy"}), "Middle", 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found =
            physics->SweepCapsule(bottom, top, 0.5f, {0, 0, 1}, 20, &hit, c.mask, c.ignore);
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 0.02f);
        // Runs the overlap query at the starting pose with the same filters. In the first case the
        // capsule overlaps Self's collider there, so a filter that let it through would show up.
        auto pens = physics->ComputePenetration(bottom, top, 0.5f, c.mask, c.ignore);
        for (const Penetration& p : pens) EXPECT_NE(&p.collider->gameObject(), c.ignore);
    }
}

TEST_F(QueriesTest, ComputePenetrationPushesACapsuleOut) {
    Floor();
    // Capsule bottom sphere centred 0.3 above the floor top: 0.2 inside.
    auto pens = physics->ComputePenetration({0, 0.3f, 0}, {0, 1.3f, 0}, 0.5f);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(pens[0].collider->gameObject().name(), "Floor");
    // The direction is the way out for the capsule, here straight up from the floor.
    EXPECT_NEAR(pens[0].direction.y, 1, 1e-3f);
    EXPECT_NEAR(pens[0].depth, 0.2f, 0.01f);
    EXPECT_EQ(physics->OverlapCapsule({0, 0.3f, 0}, {0, 1.3f, 0}, 0.5f).size(), 1u);
    // Raised to 0.6, the capsule's lowest point is 0.1 above the floor, so there is no overlap
    // left to report.
    EXPECT_TRUE(physics->ComputePenetration({0, 0.6f, 0}, {0, 1.6f, 0}, 0.5f).empty());
}

// Two triangles: a 10 x 10 floor at y = 0.
std::vector<glm::vec3> QuadPositions() {
    return {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
}
// The two triangles share the diagonal from corner 0 to corner 2.
std::vector<int> QuadIndices() {
    return {0, 1, 2, 0, 2, 3};
}

TEST_F(QueriesTest, MeshColliderFromCodeTakesRaysAndBodies) {
    Object* ground = Make("Ground", {0, -10, 0});
    // The positions are local to the object, so the floor ends up at the object's height of y =
    // -10.
    ground->AddComponent<MeshCollider>()->SetMesh(QuadPositions(), QuadIndices());
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({1, 0, 1}, {0, -1, 0}, 100, &hit));
    EXPECT_EQ(hit.object, ground);
    EXPECT_NEAR(hit.point.y, -10, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // Both faces count: from below too.
    ASSERT_TRUE(physics->Raycast({1, -20, 1}, {0, 1, 0}, 100, &hit));
    // The normal faces the side the ray came from, whichever way the triangles are wound: +1 from
    // above and -1 from below.
    EXPECT_NEAR(hit.normal.y, -1, 1e-3f);
    Rigidbody* ball = DynamicSphere("Ball", {0, -8, 0}, 0.5f);
    Steps(100);
    // The ball comes to rest one radius above the mesh: -10 + 0.5 = -9.5.
    EXPECT_NEAR(ball->transform().position().y, -9.5f, 0.05f);
}

class MeshContentTest : public PhysicsTest {
  protected:
    // Static because it runs to make the base class's argument, before this object's own part
    // exists. The files are therefore written before the World is constructed.
    static WorldOptions Options() {
        WorldOptions o;
        o.contentDir = std::filesystem::path(::testing::TempDir()) / "physics_content";
        std::filesystem::create_directories(o.contentDir / "Meshes");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the world comes to load it. Opening it again in a later test replaces the
        // old content.
        std::ofstream(o.contentDir / "Meshes" / "Quad.json")
            << R"({"asset": "CollisionMesh", "fields": {"positions": [[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]],
                   "indices": [0,1,2,0,2,3]}})";
        // Has one position but indices up to 2, so two of the three point past the end.
        std::ofstream(o.contentDir / "Meshes" / "Broken.json")
            << R"({"asset": "CollisionMesh", "fields": {"positions": [[0,0,0]], "indices": [0,1,2]}})";
        return o;
    }
    MeshContentTest() : PhysicsTest(Options()) {}
};

TEST_F(MeshContentTest, MeshColliderLoadsItsMeshByPath) {
    Object* ground = Make("Ground", {0, 0, 0});
    ground->transform().setLocalScale({2, 1, 2});
    // The path is relative to the content folder and has no file ending: Meshes/Quad stands for
    // Meshes/Quad.json.
    ground->AddComponent<MeshCollider>()->setMesh("Meshes/Quad");
    RaycastHit hit;
    // The quad reaches 5 m from its centre, or 10 m at a scale of 2, so x = 8 tells whether the
    // scale was applied.
    ASSERT_TRUE(physics->Raycast({8, 5, 0}, {0, -1, 0}, 10, &hit));  // inside only when scaled
    EXPECT_EQ(hit.object, ground);

    Object* broken = Make("Broken", {0, 0, 0});
    broken->AddComponent<MeshCollider>()->setMesh("Meshes/Broken");
    Object* missing = Make("Missing", {0, 0, 0});
    // Neither the broken nor the missing mesh may stop the test with an exception. Both are
    // expected to show up as messages in the log.
    missing->AddComponent<MeshCollider>()->setMesh("Meshes/Nothing");
    Steps(1);
    // Readable here because the fixture turned on log capture before any object was made.
    EXPECT_TRUE(world.log().contains("index out of range"));
    EXPECT_TRUE(world.log().contains("no CollisionMesh 'Meshes/Nothing'"));
}

}  // namespace
}  // namespace eng::test
