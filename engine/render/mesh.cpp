/*
 * Builds the primitive shapes, ribbons and flat-shaded meshes as plain vertex and index arrays.
 * Most builders append vertices through Vertex, then join the returned indices with AddTri or
 * AddQuad, which work out the winding from the normals; the vertices must therefore exist before
 * their triangles. Sphere and Capsule only describe rows of angles and leave the rest to Revolve.
 * Flat goes the other way and derives its normals from the winding it is given.
 */
#include "render/mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace eng {
namespace {

using u32 = std::uint32_t;

// The normal may have any length except zero, since it is normalized here. The returned index is
// what the triangle helpers take.
u32 Vertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return u32(m.positions.size() - 1);
}

// Adds a triangle wound so that it faces the side its vertex normals point to.
void AddTri(Mesh& m, u32 a, u32 b, u32 c) {
    const auto& p = m.positions;
    glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the facing, so callers may list corners in either direction.
    // Quad's first triangle, for example, has a cross product along +Z while its normals point to
    // -Z, and is flipped here.
    if (glm::dot(face, n) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must follow the outline, in either direction, because the quad is split along the
// diagonal from a to c.
void AddQuad(Mesh& m, u32 a, u32 b, u32 c, u32 d) {
    AddTri(m, a, b, c);
    AddTri(m, a, c, d);
}

// A surface of revolution around Y from rows of (polar angle, height offset):
// spheres and capsules. Rows at a pole collapse into triangle fans.
Mesh Revolve(const std::vector<std::pair<float, float>>& rows, int segments, float radius) {
    Mesh m;
    const int cols = segments + 1;  // the seam column is doubled for the uvs
    // The lowest and highest points are needed first, to spread v over 0..1 by height. On a
    // capsule reaching from -1 to 1, the row at y = 0.5 gets v = 0.75.
    float minY = 0, maxY = 0;
    for (auto& [theta, y] : rows) {
        minY = std::min(minY, radius * std::cos(theta) + y);
        maxY = std::max(maxY, radius * std::cos(theta) + y);
    }
    for (auto& [theta, y] : rows) {
        for (int s = 0; s < cols; ++s) {
            // The modulo gives the last column exactly the first one's position, avoiding a
            // rounding gap; only u differs, 1 instead of 0.
            float phi = glm::two_pi<float>() * float(s % segments) / float(segments);
            glm::vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
            glm::vec3 p = n * radius + glm::vec3(0, y, 0);
            Vertex(m, p, n, {float(s) / float(segments), (p.y - minY) / (maxY - minY)});
        }
    }
    // The sine of a float pi is not exactly zero, hence the tolerance.
    auto atPole = [&](size_t r) { return std::abs(std::sin(rows[r].first)) < 1e-6f; };
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // Rows lie one after another, cols vertices apart. With 24 segments cols is 25, so r =
            // 2 and s = 3 give 53, 54, 78 and 79.
            u32 i00 = u32(r * cols + s), i01 = i00 + 1, i10 = i00 + cols, i11 = i10 + 1;
            // All vertices of a pole row share one point, so half of each quad there would have no
            // area. One triangle is added instead.
            if (atPole(r))
                AddTri(m, i00, i10, i11);
            else if (atPole(r + 1))
                AddTri(m, i00, i01, i10);
            else
                AddQuad(m, i00, i01, i11, i10);
        }
    }
    return m;
}

// A flat disc of radius 0.5 at height y facing `up` (+1) or down (-1).
void Disc(Mesh& m, int segments, float y, float up) {
    // The disc has its own vertices, even where its rim meets a side wall, so the edge is shaded
    // hard.
    u32 center = Vertex(m, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    u32 first = u32(m.positions.size());
    for (int s = 0; s < segments; ++s) {
        float phi = glm::two_pi<float>() * float(s) / float(segments);
        glm::vec2 c{std::cos(phi), std::sin(phi)};
        Vertex(m, {0.5f * c.x, y, 0.5f * c.y}, {0, up, 0}, 0.5f + 0.5f * c);
    }
    // The uvs are a flat projection without a seam, so the last triangle can wrap round to the
    // first rim vertex.
    for (int s = 0; s < segments; ++s)
        AddTri(m, center, first + u32(s), first + u32((s + 1) % segments));
}

}  // namespace

MeshBounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starting from a real vertex, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    MeshBounds b{positions[0], positions[0]};
    for (auto& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

Mesh Mesh::Box() {
    Mesh m;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.f, -1.f}) {
            // The next two axes in cyclic order span the face: for Y they are Z and X. Each face
            // gets four vertices of its own, 24 in all, so that normals and uvs are not shared
            // across edges.
            glm::vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            glm::vec3 c = n * 0.5f;
            u32 i0 = Vertex(m, c - 0.5f * u - 0.5f * v, n, {0, 0});
            u32 i1 = Vertex(m, c + 0.5f * u - 0.5f * v, n, {1, 0});
            u32 i2 = Vertex(m, c + 0.5f * u + 0.5f * v, n, {1, 1});
            u32 i3 = Vertex(m, c - 0.5f * u + 0.5f * v, n, {0, 1});
            AddQuad(m, i0, i1, i2, i3);
        }
    }
    return m;
}

Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<std::pair<float, float>> rows;
    // The bound is inclusive, so both poles get a row: 16 rings need 17 rows.
    for (int r = 0; r <= rings; ++r)
        rows.push_back({glm::pi<float>() * float(r) / float(rings), 0.f});
    return Revolve(rows, segments, 0.5f);
}

Mesh Mesh::Capsule(int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    std::vector<std::pair<float, float>> rows;
    const float half = glm::half_pi<float>();
    // Both caps include the row at their equator, one at y = 0.5 and one at y = -0.5. The band
    // Revolve lays between those two rows is the straight wall.
    for (int r = 0; r <= ringsPerCap; ++r)
        rows.push_back({half * float(r) / float(ringsPerCap), 0.5f});
    for (int r = 0; r <= ringsPerCap; ++r)
        rows.push_back({half + half * float(r) / float(ringsPerCap), -0.5f});
    return Revolve(rows, segments, 0.5f);
}

Mesh Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    for (int s = 0; s <= segments; ++s) {
        float phi = glm::two_pi<float>() * float(s % segments) / float(segments);
        glm::vec3 n{std::cos(phi), 0, std::sin(phi)};
        float u = float(s) / float(segments);
        Vertex(m, n * 0.5f + glm::vec3(0, 1, 0), n, {u, 1});
        Vertex(m, n * 0.5f - glm::vec3(0, 1, 0), n, {u, 0});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices alternate top and bottom, so the next column is two further on: side 0 uses 0,
        // 2, 3 and 1.
        u32 top = u32(2 * s), bottom = top + 1;
        AddQuad(m, top, top + 2, bottom + 2, bottom);
    }
    Disc(m, segments, 1.f, 1.f);
    Disc(m, segments, -1.f, -1.f);
    return m;
}

Mesh Mesh::Cone(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    const float radius = 0.5f, height = 1.f;
    // The side runs inward by radius while it rises by height, so (height, radius) is
    // perpendicular to it: here (1, 0.5) before normalizing.
    auto slantNormal = [&](float phi) {
        return glm::vec3(std::cos(phi) * height, radius, std::sin(phi) * height);
    };
    for (int s = 0; s <= segments; ++s) {
        float phi = glm::two_pi<float>() * float(s % segments) / float(segments);
        float u = float(s) / float(segments);
        Vertex(m, {radius * std::cos(phi), -0.5f, radius * std::sin(phi)}, slantNormal(phi),
               {u, 0});
        // The apex has one vertex per side face so that each face gets its own normal there.
        float mid = glm::two_pi<float>() * (float(s) + 0.5f) / float(segments);
        Vertex(m, {0, 0.5f, 0}, slantNormal(mid), {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        u32 base = u32(2 * s), apex = base + 1;
        AddTri(m, apex, base, base + 2);
    }
    Disc(m, segments, -0.5f, -1.f);
    return m;
}

Mesh Mesh::Torus(int segments, int tubeSegments, float thickness) {
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    Mesh m;
    const float tube = 0.5f * std::clamp(thickness, 0.01f, 1.f);
    // Ring radius plus tube radius is 0.5 for every thickness, which fixes the outer diameter at
    // 1. The default 0.1 gives a tube of 0.05 and a ring of 0.45.
    const float major = 0.5f - tube;
    for (int s = 0; s <= segments; ++s) {
        const float phi = glm::two_pi<float>() * float(s % segments) / float(segments);
        const glm::vec3 out{std::cos(phi), std::sin(phi), 0};
        for (int t = 0; t <= tubeSegments; ++t) {
            const float theta =
                glm::two_pi<float>() * float(t % tubeSegments) / float(tubeSegments);
            const glm::vec3 n = out * std::cos(theta) + glm::vec3(0, 0, std::sin(theta));
            Vertex(m, out * major + n * tube, n,
                   {float(s) / float(segments), float(t) / float(tubeSegments)});
        }
    }
    // The seam is doubled both around the ring and around the tube, so a row holds one vertex more
    // than tubeSegments.
    const u32 cols = u32(tubeSegments + 1);
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < tubeSegments; ++t) {
            const u32 a = u32(s) * cols + u32(t);
            AddQuad(m, a, a + cols, a + cols + 1, a + 1);
        }
    return m;
}

Mesh Mesh::Ribbon(const std::vector<glm::vec3>& centre, const std::vector<glm::vec3>& side,
                  float width) {
    Mesh m;
    // Unusable input gives an empty mesh, not an error.
    if (centre.size() < 2 || side.size() != centre.size() || width <= 0) return m;
    float along = 0;
    for (size_t i = 0; i < centre.size(); ++i) {
        if (i > 0) along += glm::length(centre[i] - centre[i - 1]);
        // The direction at a point runs from its previous to its next neighbour, which smooths
        // bends; the ends use the one neighbour they have.
        const size_t a = i > 0 ? i - 1 : 0, b = std::min(i + 1, centre.size() - 1);
        glm::vec3 ahead = centre[b] - centre[a];
        // Coinciding neighbours give no direction, and normalizing zero would give NaN.
        if (glm::length(ahead) < 1e-6f) ahead = glm::vec3(0, 0, 1);
        glm::vec3 n = glm::cross(glm::normalize(ahead), side[i]);
        // The cross product vanishes when side runs along the way, so up is used.
        if (glm::length(n) < 1e-6f) n = glm::vec3(0, 1, 0);
        const glm::vec3 half = side[i] * (width * 0.5f);
        // With width 2, points at distances 0, 3 and 5 get v = 0, 1.5 and 2.5.
        const float v = along / width;
        Vertex(m, centre[i] - half, n, {0, v});
        Vertex(m, centre[i] + half, n, {1, v});
    }
    for (u32 i = 0; i + 1 < u32(centre.size()); ++i)
        AddQuad(m, 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2);
    return m;
}

Mesh Mesh::Plane() {
    Mesh m;
    glm::vec3 n{0, 1, 0};
    u32 a = Vertex(m, {-0.5f, 0, -0.5f}, n, {0, 0});
    u32 b = Vertex(m, {0.5f, 0, -0.5f}, n, {1, 0});
    u32 c = Vertex(m, {0.5f, 0, 0.5f}, n, {1, 1});
    u32 d = Vertex(m, {-0.5f, 0, 0.5f}, n, {0, 1});
    AddQuad(m, a, b, c, d);
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    glm::vec3 n{0, 0, -1};
    u32 a = Vertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
    u32 b = Vertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
    u32 c = Vertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
    u32 d = Vertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
    AddQuad(m, a, b, c, d);
    return m;
}

Mesh Mesh::Flat(const std::vector<glm::vec3>& positions,
                const std::vector<std::uint32_t>& indices) {
    Mesh m;
    m.positions.reserve(indices.size());
    m.normals.reserve(indices.size());
    // One or two leftover indices are dropped, and at() throws std::out_of_range for an index past
    // the positions.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3 &a = positions.at(indices[t]), &b = positions.at(indices[t + 1]),
                        &c = positions.at(indices[t + 2]);
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        // A triangle without area has no normal of its own, so it takes up instead of dividing by
        // zero.
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
        for (const glm::vec3* p : {&a, &b, &c}) {
            m.positions.push_back(*p);
            m.normals.push_back(n);
            m.indices.push_back(u32(m.indices.size()));
        }
    }
    return m;
}

}  // namespace eng
