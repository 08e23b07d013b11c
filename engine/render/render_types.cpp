/*
 * Registers the mesh, light, particle, trail and outline types with a TypeRegistry; call
 * RegisterRenderTypes before loading content that refers to them by name.
 */
#include "render/render_types.h"

#include "render/light.h"
#include "render/mesh_asset.h"
#include "render/mesh_renderer.h"
#include "render/outline.h"
#include "render/particle_system.h"
#include "render/trail_renderer.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry& types) {
    types.Register<MeshRenderer>();
    types.Register<MeshAsset>();
    types.Register<Light>();
    types.Register<ParticleSystem>();
    types.Register<TrailRenderer>();
    types.Register<Outline>();
}

}  // namespace eng
