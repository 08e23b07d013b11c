// Triangle soup for the navigation build, and the walk over a tree that fills it.
#include "nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "scene/object.h"

namespace eng {

namespace {

// Checks every index before writing anything, so a rejected mesh leaves the geometry untouched.
// Indices are then shifted past the vertices already stored: with 8 vertices present, a local
// index 2 is stored as 10.
template <class Index>
bool AddIndexed(NavGeometry& g, std::span<const glm::vec3> positions,
                std::span<const Index> indices, const glm::mat4& toWorld) {
    if (indices.size() % 3 != 0) return false;
    for (Index i : indices)
        if (i < 0 || static_cast<size_t>(i) >= positions.size()) return false;
    // Must be read before the new vertices go in, since it is the position of the first of them.
    const int base = static_cast<int>(g.vertices.size());
    g.vertices.reserve(g.vertices.size() + positions.size());
    for (const glm::vec3& p : positions) g.vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1)));
    g.triangles.reserve(g.triangles.size() + indices.size());
    for (Index i : indices) g.triangles.push_back(base + static_cast<int>(i));
    return true;
}

}  // namespace

void NavGeometry::Clear() {
    vertices.clear();
    triangles.clear();
    prisms.clear();
}

bool NavGeometry::AddTriangles(std::span<const glm::vec3> positions, std::span<const int> indices,
                               const glm::mat4& toWorld) {
    return AddIndexed(*this, positions, indices, toWorld);
}

bool NavGeometry::AddTriangles(std::span<const glm::vec3> positions,
                               std::span<const std::uint32_t> indices, const glm::mat4& toWorld) {
    return AddIndexed(*this, positions, indices, toWorld);
}

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                         float fillSpacing) {
    const glm::vec3 h = size * 0.5f;
    // Dropping the translation leaves rotation and scale, so ex, ey and ez are the box's full
    // edges in world space, all starting from the corner `base`.
    const glm::mat3 axes(toWorld);
    const glm::vec3 ex = axes * glm::vec3(size.x, 0, 0), ey = axes * glm::vec3(0, size.y, 0),
                    ez = axes * glm::vec3(0, 0, size.z);
    const glm::vec3 base = glm::vec3(toWorld * glm::vec4(center - h, 1));
    // The tolerance is relative to edge length: a 2 m edge may rise by 0.2 mm and still count as
    // level.
    constexpr float kFlat = 1e-4f;
    const bool upright = std::abs(ex.y) <= kFlat * glm::length(ex) &&
                         std::abs(ez.y) <= kFlat * glm::length(ez) &&
                         glm::length(glm::vec2(ey.x, ey.z)) <= kFlat * std::abs(ey.y);
    if (upright) {
        NavPrism p;
        p.origin = {base.x, base.z};
        p.u = {ex.x, ex.z};
        p.v = {ez.x, ez.z};
        // A negative scale can make ey point down, which puts `base` at the top, so the two
        // heights are sorted.
        p.bottom = std::min(base.y, base.y + ey.y);
        p.top = std::max(base.y, base.y + ey.y);
        prisms.push_back(p);
        return;
    }
    glm::vec3 corners[8];
    // The bits of i pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is +x, -y, +z.
    // The face table depends on this numbering.
    for (int i = 0; i < 8; ++i)
        corners[i] = center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Two triangles per face; the build reads both faces, so winding is free.
    static constexpr int kFaces[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    AddIndexed<int>(*this, corners, kFaces, toWorld);
    if (!(fillSpacing > 0)) return;

    // Layers across the local axis nearest to vertical, spaced so that the
    // height between two of them stays under fillSpacing.
    const glm::vec3 world[3] = {ex, ey, ez};
    // Finds the edge with the largest vertical share of its length (1 is straight up). A
    // zero-length edge counts as 0, which avoids dividing by zero.
    int axis = 0;
    float best = -1;
    for (int a = 0; a < 3; ++a) {
        const float len = glm::length(world[a]);
        const float up = len > 0 ? std::abs(world[a].y) / len : 0;
        if (up > best) best = up, axis = a;
    }
    // For a rotated box, layers a distance d apart along the axis are d / best apart vertically,
    // hence the factor `best`; size over world length undoes the scale. With spacing 1, best 0.8
    // and an unscaled size of 3, step is 0.8, which gives 3 layers 0.75 apart, or about 0.94 in
    // height.
    const float step = fillSpacing * best / glm::length(world[axis]) * size[axis];  // local units
    // Written as a negation so that a NaN from a degenerate edge ends here as well.
    if (!(step > 0)) return;
    constexpr int kMaxLayers = 256;
    // Beyond the cap (a box hundreds of metres tall) the layers spread out.
    const int layers =
        static_cast<int>(std::min<float>(kMaxLayers, std::ceil(size[axis] / step) - 1));
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    for (int k = 1; k <= layers; ++k) {
        glm::vec3 quad[4];
        for (int c = 0; c < 4; ++c) {
            // The four corners run round the layer in order, so triangles 0-1-2 and 0-2-3 cover
            // it. Dividing by layers + 1 keeps layers off the outer faces: three of them lie at
            // 1/4, 1/2 and 3/4 of the edge.
            quad[c] = center;
            quad[c][axis] +=
                -h[axis] + size[axis] * static_cast<float>(k) / static_cast<float>(layers + 1);
            quad[c][a1] += (c == 1 || c == 2) ? h[a1] : -h[a1];
            quad[c][a2] += c >= 2 ? h[a2] : -h[a2];
        }
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        AddIndexed<int>(*this, quad, kQuad, toWorld);
    }
}

// Appends to `out` without clearing it. Each test excludes only the opposite source, so a setting
// that is neither of the two named runs both. Half the agent's height as fill spacing keeps gaps
// inside tilted boxes too low to stand in: 1 m for a 2 m agent.
void CollectNavGeometry(const Object& root, const NavBuildSettings& settings, NavGeometry& out,
                        Log& log) {
    if (settings.geometry != NavGeometrySource::Renderers)
        detail::CollectColliderGeometry(root, settings.layerMask, settings.agentHeight * 0.5f, out,
                                        log);
    if (settings.geometry != NavGeometrySource::Colliders)
        detail::CollectRendererGeometry(root, settings.layerMask, out, log);
}

}  // namespace eng
