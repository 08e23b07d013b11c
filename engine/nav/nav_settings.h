// How a navigation mesh is built: the agent it is made for, the voxel grid and
// what geometry counts. Loads from content as a JSON object of these fields.
#pragma once

#include <nlohmann/json.hpp>

#include "reflect/enum_names.h"

namespace eng {

// Which components under the root give the walkable geometry.
enum class NavGeometrySource { Colliders, Renderers, Both };

struct NavBuildSettings {
    float agentRadius = 0.5f;    // the mesh keeps this far from walls
    float agentHeight = 2.0f;    // headroom an agent needs
    float agentMaxClimb = 0.4f;  // steps up to this height are walkable
    float agentMaxSlope = 45.f;  // degrees; steeper surfaces are not
    float cellSize = 0.3f;       // voxel edge across the ground
    float cellHeight = 0.2f;     // voxel height
    int tileSize = 64;           // voxels along one edge of a tile
    float minRegionArea = 2.f;   // square metres; smaller walkable patches are dropped
    NavGeometrySource geometry = NavGeometrySource::Colliders;
    int layerMask = ~0;  // objects on layers outside the mask are left out
    int threads = 0;     // tiles built at once; 0 picks from the machine
};

ENG_ENUM_JSON(NavGeometrySource, {NavGeometrySource::Colliders, "colliders"},
              {NavGeometrySource::Renderers, "renderers"}, {NavGeometrySource::Both, "both"})

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NavBuildSettings, agentRadius, agentHeight,
                                                agentMaxClimb, agentMaxSlope, cellSize, cellHeight,
                                                tileSize, minRegionArea, geometry, layerMask,
                                                threads)

}  // namespace eng
