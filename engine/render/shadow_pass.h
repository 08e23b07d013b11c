// ShadowPass: the sun's shadow map. Each frame the opaque lit meshes inside
// an orthographic box along the sun are drawn into a depth texture; the
// scene pass then dims the sun's light where a fragment lies behind that
// depth. The box is centred ahead of the camera, over the ground it looks at,
// and moves in whole texels so that edges do not crawl as the camera moves.
#pragma once

#include <glm/mat4x4.hpp>

#include "render/frame_context.h"
#include "render/gl_program.h"
#include "render/gpu_mesh.h"

namespace eng {

class RenderScene;

class ShadowPass {
  public:
    static constexpr int kSize = 2048;

    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Renders the map and fills ctx.shadow; leaves it off when there is no
    // sun, shadows are off in the settings, or the framebuffer cannot be made.
    void Render(const RenderScene& scene, GpuMeshCache& meshes, FrameContext& ctx);

    // The world-to-shadow-clip matrix for a sun travelling along `sunDir`,
    // a box of half size `radius` around `focus`, snapped to texels of a
    // map `size` wide.
    static glm::mat4 LightMatrix(const glm::vec3& sunDir, const glm::vec3& focus, float radius,
                                 int size);

  private:
    bool EnsureTarget();

    GlProgram program_;
    GLuint fbo_ = 0, depth_ = 0, instances_ = 0;
    size_t instanceCapacity_ = 0;
    bool failed_ = false;
};

}  // namespace eng
