/*
 * Draws one frame of a World through a chain of passes. Render fills a FrameContext from the view,
 * the world's settings and its lights, clears the target, then draws sky, opaque, transparent,
 * effects, outlines and the 2D list, in that order. ScenePass::Prepare comes before both uses of
 * DrawOpaque, the optional depth texture and the visible frame. Without a RenderScene only the sky
 * and the 2D list are drawn. Statistics restart with each call and are gathered through ctx.stats.
 */
#include "render/render_system.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/draw2d.h"
#include "render/effects_pass.h"
#include "render/light.h"
#include "render/outline_pass.h"
#include "render/overlay_pass.h"
#include "render/render_scene.h"
#include "render/scene_pass.h"
#include "render/sky_pass.h"
#include "scene/object.h"

namespace eng {
namespace {

// Freed GPU meshes are looked for this often (frames).
constexpr std::int64_t kSweepInterval = 120;

// The first directional light in joining order with positive intensity becomes the sun. Point
// lights compete by the distance from the eye to the edge of their range, up to kMaxPoints: range
// 10 at 12 metres scores 2 and beats range 1 at 5 metres, which scores 4. A negative score means
// the eye is inside the range.
SceneLights GatherLights(const RenderScene* scene, const glm::vec3& eye) {
    SceneLights out;
    if (!scene) return out;
    std::vector<std::pair<float, const Light*>> points;
    bool haveSun = false;
    for (const Light* l : scene->lights()) {
        if (l->intensity <= 0) continue;
        if (l->lightType == LightType::Directional) {
            if (haveSun) continue;
            haveSun = true;
            out.sunDirection = glm::normalize(l->transform().forward());
            out.sunColor = l->color * l->intensity;
        } else if (l->range > 0) {
            float d = glm::distance(l->transform().position(), eye) - l->range;
            points.push_back({d, l});
        }
    }
    // Stable, so lights at equal distance keep their joining order and the choice at the limit
    // does not depend on the sort.
    std::stable_sort(points.begin(), points.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, l] : points) {
        if (out.pointCount == SceneLights::kMaxPoints) break;
        out.pointPosition[out.pointCount] = glm::vec4(l->transform().position(), l->range);
        out.pointColor[out.pointCount] = l->color * l->intensity;
        out.pointCount += 1;
    }
    return out;
}

}  // namespace

RenderSystem::RenderSystem() {
    scene_ = std::make_unique<ScenePass>();
    sky_ = std::make_unique<SkyPass>();
    effects_ = std::make_unique<EffectsPass>();
    outlines_ = std::make_unique<OutlinePass>();
    overlay_ = std::make_unique<OverlayPass>();
    // The default framebuffer names its stencil differently from a framebuffer object, so the
    // query depends on which is bound. If it fails, bits stays 0 and outlines use their path
    // without a stencil. The answer is taken once, from the framebuffer bound during construction,
    // and 8 bits are required because outline marks go up to 255.
    GLint fbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER,
                                          fbo ? GL_DEPTH_STENCIL_ATTACHMENT : GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
    hasStencil_ = bits >= 8;
    glGetError();  // a framebuffer without a stencil may report the query as an error
}

RenderSystem::~RenderSystem() {
    if (depthFbo_) glDeleteFramebuffers(1, &depthFbo_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
}

void RenderSystem::SetViewport(int width, int height) {
    // At least 1 pixel, since a zero-sized texture would leave the depth framebuffer incomplete.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Returns 0 unless the latest Render filled the texture, so callers don't get depth from an
// earlier frame.
unsigned RenderSystem::depthTexture() const {
    return depthValid_ ? depthTex_ : 0;
}

void RenderSystem::Render(World& world, const RenderView& view) {
    stats_ = {};
    FrameContext ctx;
    ctx.stats = &stats_;
    ctx.view = view.view;
    ctx.projection = view.projection;
    ctx.viewProj = view.projection * view.view;
    // The columns of the inverse view hold the camera's right, up and forward axes and its
    // position, in world space.
    glm::mat4 camToWorld = glm::inverse(view.view);
    ctx.eye = glm::vec3(camToWorld[3]);
    ctx.right = glm::normalize(glm::vec3(camToWorld[0]));
    ctx.up = glm::normalize(glm::vec3(camToWorld[1]));
    ctx.forward = glm::normalize(glm::vec3(camToWorld[2]));
    // A left-handed view and projection keep orientation; anything else mirrors.
    ctx.mirrored = glm::determinant(ctx.viewProj) < 0;
    ctx.width = width_;
    ctx.height = height_;
    ctx.time = world.time().time;
    if (auto* s = world.Get<RenderSettings>()) ctx.settings = *s;
    RenderScene* scene = world.Get<RenderScene>();
    ctx.lights = GatherLights(scene, ctx.eye);

    glViewport(0, 0, width_, height_);
    // glClear obeys the scissor and the write masks, so they are reset first; otherwise leftover
    // state could keep parts of the last frame.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const glm::vec3 clear = ctx.settings.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    depthValid_ = false;
    if (scene) {
        scene_->Prepare(*scene, ctx);
        if (view.wantsDepthTexture) RenderDepthTexture(ctx);
    }
    sky_->Draw(ctx);
    if (scene) {
        scene_->DrawOpaque(ctx);
        scene_->DrawTransparent(ctx);
        effects_->Draw(ctx, *scene);
        outlines_->Draw(ctx, *scene, scene_->meshes(), hasStencil_);
    }
    if (auto* list = world.Get<DrawList2D>()) overlay_->Draw(ctx, *list);
    if (world.time().frameCount % kSweepInterval == 0) scene_->meshes().Sweep();
}

void RenderSystem::RenderDepthTexture(const FrameContext& frame) {
    if (!depthFbo_) glGenFramebuffers(1, &depthFbo_);
    if (!depthTex_) glGenTextures(1, &depthTex_);
    GLint previous = 0;
    // The frame may be going to a framebuffer other than 0, so the current one is remembered and
    // bound again at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
    // Storage, filters and the attachment stay with the GL objects, so they are set up again only
    // when the viewport size changes.
    if (depthW_ != width_ || depthH_ != height_) {
        depthW_ = width_;
        depthH_ = height_;
        glBindTexture(GL_TEXTURE_2D, depthTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width_, height_, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so colour drawing and reading are switched off for this
        // framebuffer.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // The copy still points at the same stats, so whatever the depth draws count goes into the
        // frame's totals.
        FrameContext ctx = frame;
        glClear(GL_DEPTH_BUFFER_BIT);
        // Only depth is wanted here; colour writes must be back on before the visible frame is
        // drawn.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        scene_->DrawOpaque(ctx);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        depthValid_ = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

}  // namespace eng
