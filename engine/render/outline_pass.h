// OutlinePass: for each Outline, its meshes mark the stencil, then their
// hulls, pushed out along smooth normals by the width in pixels, are drawn
// where the stencil is not marked: a ring around the silhouette. Without a
// stencil buffer the hull's back faces do the same job (inverted hull).
#pragma once

#include "render/frame_context.h"
#include "render/gl_program.h"

namespace eng {

class RenderScene;
class GpuMeshCache;

class OutlinePass {
  public:
    OutlinePass();
    void Draw(FrameContext& ctx, const RenderScene& scene, GpuMeshCache& meshes, bool stencil);

  private:
    GlProgram program_;
};

}  // namespace eng
