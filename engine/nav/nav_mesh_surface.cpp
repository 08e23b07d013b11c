/*
 * Ties the world's navigation mesh to the life of a component. A successful rebuild makes this
 * surface the mesh's owner. Both isCurrent and the clearing on disable test that ownership, so
 * switching off one surface leaves a mesh that another has since built alone.
 */
#include "nav/nav_mesh_surface.h"

#include "nav/nav_mesh.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

bool NavMeshSurface::Rebuild() {
    NavMesh& nav = NavMesh::Of(world());
    const bool ok = nav.Build(gameObject(), settings);
    if (ok) nav.setOwner(this);
    return ok;
}

bool NavMeshSurface::isCurrent() const {
    const NavMesh* nav = world().Get<NavMesh>();
    return nav && nav->ready() && nav->owner() == this;
}

void NavMeshSurface::Start() {
    if (buildOnStart) Rebuild();
}

void NavMeshSurface::OnEnable() {
    // Coming back after a switch-off: the geometry may have changed meanwhile.
    if (started() && buildOnStart) Rebuild();
}

void NavMeshSurface::OnDisable() {
    NavMesh* nav = world().Get<NavMesh>();
    if (nav && nav->owner() == this) nav->Clear();
}

}  // namespace eng
