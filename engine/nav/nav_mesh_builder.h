// NavMeshBuilder: turns a NavGeometry into a tiled Detour navigation mesh with
// Recast. Tiles are independent, so they are voxelised on several threads and
// added in a fixed order: the same input gives the same mesh.
#pragma once

#include <memory>
#include <string>

#include "nav/nav_geometry.h"
#include "nav/nav_settings.h"

class dtNavMesh;

namespace eng {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

struct NavBuildResult {
    DetourMeshPtr mesh;  // null when the build failed
    std::string error;   // why it failed
    int tiles = 0;       // tiles holding polygons
    int polygons = 0;
};

class NavMeshBuilder {
  public:
    // Geometry with no walkable surface gives a mesh with no tiles (not an error).
    static NavBuildResult Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // What is wrong with the settings (empty when the build accepts them).
    static std::string Validate(const NavBuildSettings& settings);
};

}  // namespace eng
