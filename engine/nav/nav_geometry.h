// NavGeometry: the world-space shapes a navigation mesh is built from (a
// triangle soup plus solid upright boxes), and the collection of them from the
// static colliders and renderers of a tree.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "nav/nav_settings.h"

namespace eng {

class Log;
class Object;

// A box whose sides are vertical: a parallelogram across the ground, from
// `bottom` to `top`. Voxelised as solid, where triangles only give surfaces.
struct NavPrism {
    glm::vec2 origin{0};   // a corner (x, z)
    glm::vec2 u{0}, v{0};  // the two edges from that corner (x, z)
    float bottom = 0, top = 0;
};

struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<NavPrism> prisms;

    size_t triangleCount() const { return triangles.size() / 3; }
    bool empty() const { return triangles.empty() && prisms.empty(); }
    void Clear();

    // Local-space triangles placed by `toWorld`. False (nothing added) when an
    // index is out of range or the count is not a multiple of three.
    bool AddTriangles(std::span<const glm::vec3> positions, std::span<const int> indices,
                      const glm::mat4& toWorld);
    bool AddTriangles(std::span<const glm::vec3> positions, std::span<const std::uint32_t> indices,
                      const glm::mat4& toWorld);
    // A box of full edge lengths `size` around `center`, in the space of
    // `toWorld`. An upright box becomes a prism; a tilted one becomes its
    // faces plus, inside, layers no more than `fillSpacing` apart in height
    // so that nothing counts as room to stand inside it (0: hollow).
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                float fillSpacing = 0);
};

// Adds what `root` and its active descendants contribute under `settings`:
// solid box and mesh colliders with no rigidbody and/or enabled mesh
// renderers. Problems (a missing collision mesh ...) go to `log`.
void CollectNavGeometry(const Object& root, const NavBuildSettings& settings, NavGeometry& out,
                        Log& log);

namespace detail {
inline bool InLayerMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}
void CollectColliderGeometry(const Object& root, int layerMask, float fillSpacing, NavGeometry& out,
                             Log& log);
void CollectRendererGeometry(const Object& root, int layerMask, NavGeometry& out, Log& log);
}  // namespace detail

}  // namespace eng
