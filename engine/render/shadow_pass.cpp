#include "render/shadow_pass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "render/mesh_renderer.h"
#include "render/render_scene.h"
#include "render/shaders.h"
#include "render/stream_buffer.h"
#include "scene/object.h"

namespace eng {
namespace {

// Depth along the sun kept in front of and behind the focus: tall buildings
// up the sun's way still cast into the box.
constexpr float kDepthReach = 120;

struct Caster {
    const GpuMesh* mesh;
    glm::mat4 model;
};

bool InsideBox(const glm::mat4& lightMatrix, const glm::vec3& c, float r, float radius) {
    const glm::vec4 p = lightMatrix * glm::vec4(c, 1);
    const float rx = r / radius;  // the box is 2 * radius wide in clip units of 2
    return std::abs(p.x) <= 1 + rx && std::abs(p.y) <= 1 + rx && p.z <= 1 + r / kDepthReach &&
           p.z >= -1 - r / kDepthReach;
}

}  // namespace

ShadowPass::ShadowPass() {
    program_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment);
    glGenBuffers(1, &instances_);
}

ShadowPass::~ShadowPass() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    glDeleteBuffers(1, &instances_);
}

glm::mat4 ShadowPass::LightMatrix(const glm::vec3& sunDir, const glm::vec3& focus, float radius,
                                  int size) {
    const glm::vec3 d = glm::normalize(sunDir);
    const glm::vec3 up = std::abs(d.y) > 0.95f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    // A rotation only (about the origin), so that snapping works in fixed axes.
    const glm::mat4 turn = glm::lookAt(glm::vec3(0), d, up);
    glm::vec3 c = glm::vec3(turn * glm::vec4(focus, 1));
    const float texel = 2 * radius / float(size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks down -Z: depth from the near plane runs along -c.z.
    const glm::mat4 box = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                     -c.z - kDepthReach, -c.z + kDepthReach);
    return box * turn;
}

bool ShadowPass::EnsureTarget() {
    if (failed_) return false;
    if (fbo_) return true;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    // 24-bit depth from unsigned ints: the pairing GLES 3 and WebGL 2 accept.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        // Without a shadow map the scene is still drawn, only unshadowed.
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
        fbo_ = depth_ = 0;
        failed_ = true;
    }
    return complete;
}

void ShadowPass::Render(const RenderScene& scene, GpuMeshCache& meshes, FrameContext& ctx) {
    ctx.shadow = {};
    const RenderSettings& s = ctx.settings;
    if (!s.shadows || s.shadowDistance <= 0 || glm::length(ctx.lights.sunColor) <= 0) return;
    if (!EnsureTarget()) return;

    const float radius = s.shadowDistance;
    // Over the ground ahead: the view's forward flattened, so that looking up
    // or down does not drag the box away from the player.
    glm::vec3 ahead(ctx.forward.x, 0, ctx.forward.z);
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0);
    const glm::vec3 focus = ctx.eye + ahead * (radius * 0.5f);
    const glm::mat4 light = LightMatrix(ctx.lights.sunDirection, focus, radius, kSize);

    std::vector<Caster> casters;
    for (MeshRenderer* r : scene.renderers()) {
        if (r->material.unlit || r->material.transparent()) continue;
        const auto& mesh = r->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const GpuMesh& gpu = meshes.Get(mesh);
        const glm::mat4& model = r->transform().localToWorld();
        const glm::vec3 center = glm::vec3(model * glm::vec4(gpu.center, 1));
        const float scale =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        if (!InsideBox(light, center, gpu.radius * scale, radius)) continue;
        casters.push_back({&gpu, model});
    }
    std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
        return std::less<const GpuMesh*>()(a.mesh, b.mesh);
    });
    std::vector<glm::mat4> models;
    models.reserve(casters.size());
    for (const Caster& c : casters) models.push_back(c.model);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    StreamUpload(GL_ARRAY_BUFFER, instanceCapacity_, models.data(),
                 models.size() * sizeof(glm::mat4));

    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin walls and open meshes still cast, whatever their winding.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    program_.Use();
    program_.Set("uLight", light);
    for (size_t i = 0; i < casters.size();) {
        size_t j = i;
        while (j < casters.size() && casters[j].mesh == casters[i].mesh) ++j;
        glBindVertexArray(casters[i].mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        const size_t base = i * sizeof(glm::mat4);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>(base + col * sizeof(glm::vec4)));
        // The colour slots are unused here but enabled in the mesh's arrays:
        // keep them inside this buffer.
        for (GLuint loc = 8; loc <= 9; ++loc)
            glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  reinterpret_cast<const void*>(base));
        glDrawElementsInstanced(GL_TRIANGLES, casters[i].mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(j - i));
        ctx.stats->shadowDrawCalls += 1;
        i = j;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(0, 0, ctx.width, ctx.height);

    ctx.shadow.texture = depth_;
    ctx.shadow.matrix = light;
    ctx.shadow.texel = 2 * radius / float(kSize);
}

}  // namespace eng
