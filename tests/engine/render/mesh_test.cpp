// Primitive meshes are closed where they should be, consistently wound
// outwards, with unit normals that agree with their faces, and of the sizes
// content relies on; triangle meshes from content check their data.
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "render/mesh.h"
#include "render/mesh_asset.h"
#include "render/mesh_library.h"
#include "render/render_types.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng {
namespace {

// Checks mesh geometry by recomputing it from the raw vertex and index data. The built-in
// primitives share one parameterized test, driven by a table of builders, expected bounds and
// whether the surface is closed. Flat shading is checked on a hand-made shape, and mesh assets are
// parsed from JSON through a World's resources, both valid and broken. The last test covers the
// library that hands out shared meshes by name within one World.
struct PrimitiveCase {
    const char* name;
    Mesh (*build)();
    bool closed;
    glm::vec3 min, max;
};

// The two open shapes are flat sheets through the origin, so one of their bounds axes has zero
// extent. They skip the outward test, where the dot product would be 0, and the edge test, as
// their borders have no neighbour.
const PrimitiveCase kPrimitives[] = {
    {"box", [] { return Mesh::Box(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", [] { return Mesh::Sphere(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule", [] { return Mesh::Capsule(); }, true, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cylinder", [] { return Mesh::Cylinder(); }, true, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    {"cone", [] { return Mesh::Cone(); }, true, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"plane", [] { return Mesh::Plane(); }, false, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    {"quad", [] { return Mesh::Quad(); }, false, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 0.0001, so 0.5 becomes 5000. Vertices stored more than once at
// the same place, say with different normals, then share one key, and tiny float differences
// rarely matter.
Key Weld(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(PrimitiveTest, ShapeInvariants) {
    const auto& c = GetParam();
    Mesh m = c.build();
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.positions.size());
    // Has to pass before the loops below, which use the indices to read positions and normals
    // unchecked.
    for (auto i : m.indices) ASSERT_LT(i, m.positions.size());
    for (auto& n : m.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);

    MeshBounds b = m.bounds();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(b.min[k], c.min[k], 1e-4f) << c.name << " axis " << k;
        EXPECT_NEAR(b.max[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }

    // Welded by position, a closed surface uses every directed edge exactly
    // once and its reverse exactly once: no holes, no flipped triangles.
    std::map<std::pair<Key, Key>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 &p0 = m.positions[m.indices[t]], &p1 = m.positions[m.indices[t + 1]],
                        &p2 = m.positions[m.indices[t + 2]];
        glm::vec3 face = glm::cross(p1 - p0, p2 - p0);
        // The cross product's length is twice the triangle's area. Zero has to stop the test here,
        // since normalizing a zero vector gives no usable direction.
        ASSERT_GT(glm::length(face), 0) << c.name << ": degenerate triangle " << t / 3;
        face = glm::normalize(face);
        // Every primitive is convex around the origin: faces point away from it.
        if (c.closed) {
            EXPECT_GT(glm::dot(face, (p0 + p1 + p2) / 3.f), 0) << c.name << " triangle " << t / 3;
        }
        for (int k = 0; k < 3; ++k) {
            // Smooth normals may lean away from the face, but each must stay on its front side,
            // less than 90 degrees off.
            EXPECT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0)
                << c.name << " triangle " << t / 3;
        }
        for (int k = 0; k < 3; ++k) {
            Key a = Weld(m.positions[m.indices[t + k]]),
                e = Weld(m.positions[m.indices[t + (k + 1) % 3]]);
            // A new key starts at 0. Triangle 0, 1, 2 adds the edges 0-1, 1-2 and 2-0, and a
            // neighbour wound the same way adds 1-0 for the shared side. A flipped neighbour would
            // add 0-1 again and bring that count to 2.
            directed[{a, e}] += 1;
        }
    }
    if (c.closed) {
        for (auto& [edge, count] : directed) {
            EXPECT_EQ(count, 1) << c.name << ": an edge is used twice the same way";
            auto back = directed.find({edge.second, edge.first});
            EXPECT_TRUE(back != directed.end() && back->second == 1) << c.name << ": an open edge";
        }
    }
}

// The table's names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, FlatShadingSplitsTrianglesWithFaceNormals) {
    // Two triangles of a tent sharing an edge.
    Mesh m = Mesh::Flat({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 1}},
                        {0, 1, 3, 2, 3, 1});
    // Six is two triangles times three corners, not the six input points: the indices never use
    // points 4 and 5, while the shared points 1 and 3 are each written twice.
    ASSERT_EQ(m.positions.size(), 6u);
    EXPECT_EQ(m.triangleCount(), 2u);
    // The first triangle has edges (1, 1, 0) and (1, 1, 1) from its first corner; their cross
    // product is (1, -1, 0), so the winding alone sets the direction.
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(glm::dot(m.normals[v], glm::normalize(glm::vec3(1, -1, 0))), 1, 1e-5f);
    for (int v = 3; v < 6; ++v)
        EXPECT_NEAR(glm::dot(m.normals[v], glm::normalize(glm::vec3(-1, -1, 0))), 1, 1e-5f);
}

// Gives each test its own World with the render types registered, which has to happen before
// Parse() can turn an asset named MeshAsset into an object.
class MeshAssetTest : public ::testing::Test {
  protected:
    MeshAssetTest() {
        world.log().setEcho(false);
        RegisterRenderTypes(world.types());
    }
    // Wraps the fields in the envelope of an asset file. The cast yields null for an asset of
    // another type, so callers test the pointer before they ask for its mesh.
    std::shared_ptr<MeshAsset> Parse(const json& fields) {
        return std::dynamic_pointer_cast<MeshAsset>(world.resources().Parse(
            {{"asset", "MeshAsset"}, {"fields", fields}}, "Meshes/Ramp.json", "Ramp"));
    }
    World world;
};

TEST_F(MeshAssetTest, BuildsFlatNormalsWhenMissing) {
    auto a = Parse({{"positions", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}, {"indices", {0, 1, 2}}});
    ASSERT_TRUE(a && a->mesh());
    ASSERT_EQ(a->mesh()->normals.size(), 3u);
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so this winding faces
    // up.
    EXPECT_NEAR(a->mesh()->normals[0].y, 1, 1e-6f);
}

TEST_F(MeshAssetTest, KeepsGivenNormalsAndColours) {
    auto a = Parse({{"positions", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}},
                    {"normals", {{0, 2, 0}, {0, 1, 0}, {0, 1, 0}}},
                    {"colors", {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}},
                    {"indices", {0, 1, 2}}});
    ASSERT_TRUE(a && a->mesh());
    EXPECT_EQ(a->mesh()->positions.size(), 3u);
    // The first normal was given with length 2: directions are kept, but lengths are brought to 1.
    EXPECT_NEAR(glm::length(a->mesh()->normals[0]), 1, 1e-6f);
    EXPECT_EQ(a->mesh()->colors[1], glm::vec4(0, 1, 0, 1));
}

TEST_F(MeshAssetTest, RejectsInconsistentData) {
    // In turn: an index count that is no multiple of three, index 3 with only three positions, one
    // normal for three positions, and a position with two components. The string is the field the
    // error has to blame.
    const std::pair<json, const char*> cases[] = {
        {{{"positions", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}, {"indices", {0, 1}}}, "indices"},
        {{{"positions", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}, {"indices", {0, 1, 3}}}, "indices"},
        {{{"positions", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}},
          {"normals", {{0, 1, 0}}},
          {"indices", {0, 1, 2}}},
         "normals"},
        {{{"positions", {{0, 0}}}, {"indices", json::array()}}, "positions"},
    };
    for (auto& [fields, field] : cases) {
        try {
            // Must throw; reaching the next line means bad data was accepted. An exception of
            // another type is not caught here and fails the test too.
            Parse(fields);
            ADD_FAILURE() << "accepted " << fields.dump();
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field, field) << e.what();
        }
    }
}

TEST(MeshLibraryTest, CachesPrimitivesPerWorld) {
    World a, b;
    a.log().setEcho(false);
    auto box = MeshLibrary::Of(a).Get("box");
    ASSERT_TRUE(box);
    // Compares pointers, not contents: a second Get() must return the same mesh object, while
    // another World must have its own.
    EXPECT_EQ(MeshLibrary::Of(a).Get("box"), box);
    EXPECT_NE(MeshLibrary::Of(b).Get("box"), box);
    // An unknown name and a path that climbs out of the content folder both give null instead of
    // an exception.
    EXPECT_EQ(MeshLibrary::Of(a).Get("no/such/mesh"), nullptr);
    EXPECT_EQ(MeshLibrary::Of(a).Get("../escape"), nullptr);

    auto custom = std::make_shared<Mesh>(Mesh::Quad());
    // A mesh added in code is found under its name without any asset file behind it.
    MeshLibrary::Of(a).Add("Ship/Sail", custom);
    EXPECT_EQ(MeshLibrary::Of(a).Get("Ship/Sail"), custom);
}

}  // namespace
}  // namespace eng
