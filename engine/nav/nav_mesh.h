// NavMesh: the World's navigation service. It holds the current navigation
// mesh (built from a map's static geometry) and answers path, nearest-point
// and straight-line queries on it. Queries on an empty mesh fail.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "nav/nav_geometry.h"
#include "nav/nav_settings.h"

namespace eng {

class Log;
class Object;
class World;

// A polygon of the mesh (0: none). Valid until the mesh is rebuilt or cleared.
using NavPolyRef = std::uint64_t;

// A point on the mesh and the polygon it lies in.
struct NavLocation {
    NavPolyRef poly = 0;
    glm::vec3 position{0};
    bool valid() const { return poly != 0; }
};

struct NavHit {
    glm::vec3 position{0};  // where the line leaves the mesh
    glm::vec3 normal{0};    // of the boundary edge there, flat, facing back to the start
    float distance = 0;     // from the start, across the ground
};

class NavMesh {
  public:
    // Build problems are logged to `log` when given; lastError() has them too.
    explicit NavMesh(Log* log = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The World's service, added on first use.
    static NavMesh& Of(World& world);

    // Replaces the mesh with one built from the static geometry under `root`.
    // On failure the mesh is left empty.
    bool Build(const Object& root, const NavBuildSettings& settings);
    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    void Clear();

    bool ready() const;
    const NavBuildSettings& settings() const { return settings_; }
    // Changes with every Build and Clear (agents re-plan when it does).
    std::uint32_t version() const { return version_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }
    const std::string& lastError() const { return error_; }
    // Who built the current mesh (a surface component); cleared by Build and Clear.
    const void* owner() const { return owner_; }
    void setOwner(const void* owner) { owner_ = owner; }

    // The corners of the shortest path from `from` to `to`, both ends on the
    // mesh (first: the start). False when either end is off the mesh or the
    // end cannot be reached from the start.
    bool FindPath(const glm::vec3& from, const glm::vec3& to,
                  std::vector<glm::vec3>& corners) const;
    // The nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3* onMesh) const;
    // True when the straight walk from `from` towards `to` leaves the mesh
    // (or `from` is off it); `hit` says where.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavHit* hit = nullptr) const;

    // Lower-level forms for agents. `halfExtents`: the box searched around the point.
    NavLocation Locate(const glm::vec3& point, const glm::vec3& halfExtents) const;
    bool FindPath(const NavLocation& from, const NavLocation& to,
                  std::vector<glm::vec3>& corners) const;
    // Slides from `from` towards `target` across the ground, stopping at the
    // mesh's boundary; the result stands on the surface.
    NavLocation MoveAlongSurface(const NavLocation& from, const glm::vec3& target) const;
    // The box the point queries search (from the agent the mesh was built for).
    glm::vec3 searchExtents() const;

  private:
    struct Impl;
    void Fail(const std::string& what);
    std::unique_ptr<Impl> impl_;
    Log* log_;
    NavBuildSettings settings_;
    std::uint32_t version_ = 0;
    int tiles_ = 0, polygons_ = 0;
    std::string error_;
    const void* owner_ = nullptr;
};

}  // namespace eng
