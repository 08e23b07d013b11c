// Mesh: triangle geometry on the CPU side (positions, normals, optional
// colours and uvs, indices) and the builders of the primitive shapes.
// A triangle (a, b, c) faces the side of cross(b - a, c - a): in this
// left-handed world that is clockwise as seen from the front.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

// The local-space box that holds a mesh.
struct MeshBounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
};

struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec4> colors;   // empty, or one per position (multiplies the material)
    std::vector<glm::vec2> uvs;      // empty, or one per position
    std::vector<std::uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    MeshBounds bounds() const;

    // Unit shapes centred on the origin:
    // box 1x1x1; sphere diameter 1; capsule height 2 and radius 0.5 along Y;
    // cylinder height 2 and diameter 1 along Y; cone height 1 and base
    // diameter 1, apex at +Y; plane 1x1 in XZ facing +Y; quad 1x1 in XY facing -Z;
    // torus (a ring) of outer diameter 1 in XY, around Z, its tube `thickness` of the diameter.
    static Mesh Box();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Capsule(int segments = 24, int ringsPerCap = 8);
    static Mesh Cylinder(int segments = 24);
    static Mesh Cone(int segments = 24);
    static Mesh Plane();
    static Mesh Quad();
    static Mesh Torus(int segments = 32, int tubeSegments = 12, float thickness = 0.1f);
    // A flat strip through `centre` (two or more points), `width` wide across
    // `side` (one unit vector per point), facing cross(along, side): up for
    // a strip on the ground whose side points to the right of the way. u runs
    // 0..1 across, v is the distance along the strip over `width`, so that a
    // pattern of square tiles keeps its shape.
    static Mesh Ribbon(const std::vector<glm::vec3>& centre, const std::vector<glm::vec3>& side,
                       float width);

    // Flat-shaded mesh from an indexed triangle list: every triangle gets its
    // own three vertices with the face normal.
    static Mesh Flat(const std::vector<glm::vec3>& positions,
                     const std::vector<std::uint32_t>& indices);
};

}  // namespace eng
