#include "render/sky_pass.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "render/shaders.h"

namespace eng {

SkyPass::SkyPass() {
    program_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() {
    glDeleteVertexArrays(1, &vao_);
}

void SkyPass::Draw(FrameContext& ctx) {
    const RenderSettings& s = ctx.settings;
    if (!s.skyGradient) return;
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
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ctx.stats->drawCalls += 1;
    ctx.stats->triangles += 1;
}

}  // namespace eng
