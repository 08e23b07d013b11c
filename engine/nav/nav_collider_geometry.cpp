// Static colliders as navigation geometry: solid boxes and meshes on objects
// that no rigidbody moves.
#include <glm/gtc/matrix_transform.hpp>

#include "log/log.h"
#include "nav/nav_geometry.h"
#include "physics/box_collider.h"
#include "physics/collision_mesh.h"
#include "physics/mesh_collider.h"
#include "resources/resources.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng::detail {

namespace {

// An attached rigidbody could move the collider after the build, and triggers block nothing, so
// neither belongs in a static mesh.
bool Counts(const Collider& c, int layerMask) {
    return c.enabled() && !c.isTrigger() && InLayerMask(layerMask, c.gameObject().layer()) &&
           c.attachedRigidbody() == nullptr;
}

// The spans view either the collider's own arrays or a loaded asset's. The shared pointer sits
// outside the branch so that the asset's arrays outlive it, until AddTriangles has copied them.
void AddMesh(const MeshCollider& c, const glm::mat4& toWorld, NavGeometry& out, Log& log) {
    std::span<const glm::vec3> positions = c.positions();
    std::span<const int> indices = c.indices();
    std::shared_ptr<CollisionMesh> asset;
    // A named mesh takes precedence over the arrays held by the collider. If loading it fails,
    // only this collider is left out and the collection goes on.
    if (!c.mesh().empty()) {
        try {
            asset = c.world().resources().Load<CollisionMesh>(c.mesh());
        } catch (const std::exception& e) {
            log.Error("nav", c.gameObject().path() + ": MeshCollider: " + e.what());
            return;
        }
        if (!asset) {
            log.Error("nav", c.gameObject().path() + ": MeshCollider: no CollisionMesh '" +
                                 c.mesh() + "'");
            return;
        }
        positions = asset->positions;
        indices = asset->indices;
    }
    if (!out.AddTriangles(positions, indices, toWorld))
        log.Error("nav", c.gameObject().path() + ": MeshCollider: bad triangle indices");
}

}  // namespace

void CollectColliderGeometry(const Object& root, int layerMask, float fillSpacing, NavGeometry& out,
                             Log& log) {
    for (const BoxCollider* box : root.GetComponentsInChildren<BoxCollider>()) {
        if (!Counts(*box, layerMask)) continue;
        out.AddBox(box->transform().localToWorld(), box->center(), box->size(), fillSpacing);
    }
    for (const MeshCollider* mesh : root.GetComponentsInChildren<MeshCollider>()) {
        if (!Counts(*mesh, layerMask)) continue;
        glm::mat4 toWorld = mesh->transform().localToWorld();
        // Multiplying on the right applies the center in the collider's local space, so the
        // object's rotation and scale act on the offset too.
        toWorld = glm::translate(toWorld, mesh->center());
        AddMesh(*mesh, toWorld, out, log);
    }
}

}  // namespace eng::detail
