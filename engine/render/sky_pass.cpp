/*
 * Builds one program from the fog and sky shader sources, then fills the background with a single
 * triangle, whose fragments get the inverse view-projection and the camera position. Draw does
 * nothing when the gradient is off.
 */
#include "render/sky_pass.h"

#include <string>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "render/scene_pass.h"
#include "render/shaders.h"

namespace eng {

SkyPass::SkyPass() {
    std::string fragment = shaders::kFog;
    fragment += shaders::kSkyFragment;
    program_.Build("sky", shaders::kSkyVertex, fragment);
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(FrameContext& ctx) {
    const RenderSettings& s = ctx.settings;
    if (!s.skyGradient) return;
    // Only depth writes are turned back on afterwards; the depth test, blending and culling are
    // still off on return.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uInvViewProj", glm::inverse(ctx.viewProj));
    program_.Set("uCameraPos", ctx.eye);
    program_.Set("uTop", s.skyTop);
    program_.Set("uHorizon", s.skyHorizon);
    program_.Set("uBottom", s.skyBottom);
    program_.Set("uSunDir", -glm::normalize(ctx.lights.sunDirection));
    program_.Set("uSunColor", ctx.lights.sunColor);
    // Colour goes in xyz and height in w; a first component of -1 stands for no ground.
    program_.Set("uGround", s.endlessGround ? glm::vec4(s.groundColor, s.groundHeight)
                                            : glm::vec4(-1, 0, 0, 0));
    SetFogUniforms(program_, s);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ctx.stats->drawCalls += 1;
    ctx.stats->triangles += 1;
}

}  // namespace eng
