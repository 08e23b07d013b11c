/*
 * Resolves the mesh name through the world's MeshLibrary, caching the answer under that name, and
 * keeps the component in the RenderScene's list while it is enabled.
 */
#include "render/mesh_renderer.h"

#include "render/mesh_library.h"
#include "render/render_scene.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

const std::shared_ptr<const Mesh>& MeshRenderer::sharedMesh() {
    if (custom_) return custom_;
    if (resolvedOnce_ && resolvedName_ == mesh) return resolved_;
    // Recorded before the lookup, so a name that fails is remembered too and its error is not
    // logged again on the next call.
    resolvedOnce_ = true;
    resolvedName_ = mesh;
    try {
        resolved_ = MeshLibrary::Of(world()).Get(mesh);
        if (!resolved_)
            world().log().Error(
                "render", gameObject().path() + ": MeshRenderer: no mesh named '" + mesh + "'");
    } catch (const ContentError& e) {
        resolved_ = nullptr;
        world().log().Error("render", gameObject().path() + ": MeshRenderer: " + e.what());
    }
    return resolved_;
}

void MeshRenderer::OnEnable() {
    RenderScene::Install(world()).Join(this);
}
void MeshRenderer::OnDisable() {
    LeaveRenderScene(world(), this);
}

}  // namespace eng
