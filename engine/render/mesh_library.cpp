/*
 * Resolves a mesh name by trying the cache, then the built-in shapes, then the world's resources,
 * and caches what it finds. Callers share the same Mesh through shared pointers, so replacing a
 * name does not disturb those who hold the earlier mesh.
 */
#include "render/mesh_library.h"

#include "render/mesh_asset.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng {
namespace {

std::shared_ptr<const Mesh> BuildPrimitive(std::string_view name) {
    if (name == "box") return std::make_shared<Mesh>(Mesh::Box());
    if (name == "sphere") return std::make_shared<Mesh>(Mesh::Sphere());
    if (name == "capsule") return std::make_shared<Mesh>(Mesh::Capsule());
    if (name == "cylinder") return std::make_shared<Mesh>(Mesh::Cylinder());
    if (name == "cone") return std::make_shared<Mesh>(Mesh::Cone());
    if (name == "plane") return std::make_shared<Mesh>(Mesh::Plane());
    if (name == "quad") return std::make_shared<Mesh>(Mesh::Quad());
    if (name == "torus") return std::make_shared<Mesh>(Mesh::Torus());
    return nullptr;
}

}  // namespace

MeshLibrary& MeshLibrary::Of(World& world) {
    if (auto* lib = world.Get<MeshLibrary>()) return *lib;
    return world.Add(std::make_shared<MeshLibrary>(world));
}

bool MeshLibrary::IsPrimitive(std::string_view name) {
    // These names must match the ones BuildPrimitive handles.
    for (auto p : {"box", "sphere", "capsule", "cylinder", "cone", "plane", "quad", "torus"})
        if (name == p) return true;
    return false;
}

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name) {
    // The cache is asked first, so a mesh added as "box" takes the place of the built-in one.
    if (auto it = meshes_.find(std::string(name)); it != meshes_.end()) return it->second;
    if (auto prim = BuildPrimitive(name)) return meshes_[std::string(name)] = prim;
    // An unknown name returns null and is not cached, so a later call looks again.
    if (name.empty() || !world_.resources().Exists(name)) return nullptr;
    auto asset = world_.resources().Load<MeshAsset>(name);
    // The resources own the asset (and may unload it); the mesh stays cached here.
    if (!asset || !asset->mesh()) return nullptr;
    return meshes_[std::string(name)] = asset->mesh();
}

void MeshLibrary::Add(std::string name, std::shared_ptr<const Mesh> mesh) {
    meshes_[std::move(name)] = std::move(mesh);
}

}  // namespace eng
