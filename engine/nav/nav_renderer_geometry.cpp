// Drawn meshes as navigation geometry, for maps whose colliders do not match
// what is walkable (or that have none).
#include "log/log.h"
#include "nav/nav_geometry.h"
#include "render/mesh_renderer.h"
#include "scene/object.h"

namespace eng::detail {

void CollectRendererGeometry(const Object& root, int layerMask, NavGeometry& out, Log& log) {
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !InLayerMask(layerMask, r->gameObject().layer())) continue;
        const std::shared_ptr<const Mesh>& mesh = r->sharedMesh();
        if (!mesh) continue;  // the renderer has logged why
        if (!out.AddTriangles(mesh->positions, mesh->indices, r->transform().localToWorld()))
            log.Error("nav", r->gameObject().path() + ": MeshRenderer: bad triangle indices");
    }
}

}  // namespace eng::detail
