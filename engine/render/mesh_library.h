// MeshLibrary: the meshes of one World by name. Primitive names ("box",
// "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus") are built once on
// first use; meshes made by code can be added under a name; any other name is
// a MeshAsset resource path ("Meshes/Ramp").
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "render/mesh.h"

namespace eng {

class World;

class MeshLibrary {
  public:
    explicit MeshLibrary(World& world) : world_(world) {}

    // The World's library, created on first use.
    static MeshLibrary& Of(World& world);

    // Null when the name is neither a primitive, an added mesh nor a MeshAsset.
    // A malformed MeshAsset throws ContentError.
    std::shared_ptr<const Mesh> Get(std::string_view name);
    // Makes `mesh` reachable by `name` (replaces an earlier one of that name).
    void Add(std::string name, std::shared_ptr<const Mesh> mesh);

    static bool IsPrimitive(std::string_view name);

  private:
    World& world_;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace eng
