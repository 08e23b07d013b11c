/*
 * Turns the scene's mesh renderers into instanced OpenGL draws. Prepare culls and sorts them,
 * writes one Instance per survivor into a single buffer and groups neighbours into batches;
 * DrawOpaque and DrawTransparent then replay those batches through Draw. So Prepare must run
 * before them in a frame, and ctx.lights and ctx.shadow must be filled before the draws. Batches
 * point at cached meshes and index into the buffer, so both must stay unchanged until the last
 * draw.
 */
#include "render/scene_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "render/mesh_renderer.h"
#include "render/render_scene.h"
#include "render/shaders.h"
#include "render/stream_buffer.h"
#include "scene/object.h"

namespace eng {
namespace {

// These 128 bytes of floats are described to GL by offset in Draw: a member added or moved here
// needs its glVertexAttribPointer call and its kMeshVertex input changed too.
struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;     // rgb, a = 1 when unlit
    glm::vec4 uvTransform;  // scale.xy, offset.xy
    glm::vec4 pattern;      // colour rgb, a = the MaterialPattern
};

using Frustum = std::array<glm::vec4, 6>;

// A point is inside when x, y and z lie between -w and w in clip space, so each plane is the
// matrix's last row plus or minus another row. Dividing by the normal's length makes the result in
// Visible a world distance, comparable with a radius.
Frustum Planes(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    Frustum f = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                 row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (auto& p : f) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    return f;
}

// A sphere is dropped only when it lies wholly behind one plane: with r = 2, a centre 1.5 behind
// passes and one 2.5 behind fails.
bool Visible(const Frustum& f, const glm::vec3& c, float r) {
    for (auto& p : f)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace

void SetFogUniforms(GlProgram& program, const RenderSettings& s) {
    // The mode travels as a float that FogFactor tests against 0.5, 1.5 and 2.5. Linear fog from
    // 10 to 50 leaves (50 - 20) / 40 = 0.75 of the surface colour at distance 20.
    program.Set("uFog", glm::vec4(s.fogStart, s.fogEnd, s.fogDensity, float(int(s.fog))));
    program.Set("uFogColor", s.fogColor);
}

ScenePass::ScenePass() {
    // Appended, not added: GCC 12 misreads the bounds of a temporary here
    // (-Warray-bounds on a long literal).
    std::string fragment(shaders::kFog);
    fragment.append(shaders::kMeshFragment);
    program_.Build("mesh", shaders::kMeshVertex, fragment);
    glGenBuffers(1, &instances_);
}

ScenePass::~ScenePass() {
    glDeleteBuffers(1, &instances_);
}

void ScenePass::Prepare(const RenderScene& scene, const FrameContext& ctx) {
    opaque_.clear();
    transparent_.clear();
    Frustum frustum = Planes(ctx.viewProj);
    for (MeshRenderer* r : scene.renderers()) {
        const auto& mesh = r->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const GpuMesh& gpu = meshes_.Get(mesh);
        const glm::mat4& model = r->transform().localToWorld();
        glm::vec3 center = glm::vec3(model * glm::vec4(gpu.center, 1));
        // The longest axis scales the radius, so the sphere still encloses a stretched mesh: scale
        // (1, 3, 2) and radius 0.5 give 1.5.
        float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                glm::length(glm::vec3(model[2]))});
        if (!Visible(frustum, center, gpu.radius * scale)) continue;
        bool flip = glm::determinant(glm::mat3(model)) < 0;
        Item item{&gpu, r->material, model, flip, glm::dot(center - ctx.eye, ctx.forward)};
        (r->material.transparent() ? transparent_ : opaque_).push_back(item);
    }
    // Mesh and flip lead the order because Group merges only neighbours that share both; material
    // is instance data and does not split a batch. std::less orders unrelated pointers, which a
    // plain < does not guarantee.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.mesh != b.mesh) return std::less<const GpuMesh*>()(a.mesh, b.mesh);
        if (a.flip != b.flip) return b.flip;
        return a.material < b.material;
    });
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    std::vector<Instance> data;
    data.reserve(opaque_.size() + transparent_.size());
    // Opaque instances go first, so with 5 of them the transparent ones start at instance 5, the
    // offset passed to Group below.
    for (auto* list : {&opaque_, &transparent_})
        for (auto& it : *list)
            data.push_back({it.model, it.material.color,
                            glm::vec4(it.material.emission, it.material.unlit ? 1 : 0),
                            glm::vec4(it.material.textureScale, it.material.textureOffset),
                            glm::vec4(it.material.patternColor, float(int(it.material.pattern)))});
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    StreamUpload(GL_ARRAY_BUFFER, instanceCapacity_, data.data(), data.size() * sizeof(Instance));

    ctx.stats->meshInstances += int(data.size());
    Group(opaque_, 0, opaqueBatches_);
    Group(transparent_, int(opaque_.size()), transparentBatches_);
}

// Transparent items A, A, B, A give three batches, since joining the last A to the first two would
// break the back-to-front order.
void ScenePass::Group(const std::vector<Item>& items, int firstInstance, std::vector<Batch>& out) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.empty() && out.back().mesh == items[i].mesh && out.back().flip == items[i].flip)
            out.back().count += 1;
        else
            out.push_back({items[i].mesh, items[i].flip, firstInstance + int(i), 1});
    }
}

void ScenePass::DrawOpaque(FrameContext& ctx) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    Draw(ctx, opaqueBatches_);
}

void ScenePass::DrawTransparent(FrameContext& ctx) {
    glEnable(GL_BLEND);
    // Alpha takes GL_ONE as its source factor so that coverage builds up: 0.5 over 0.5 gives 0.75,
    // where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Opaque depth still hides these surfaces, but they do not hide each other. Writes go back on
    // after Draw because the mask would also block depth clears.
    glDepthMask(GL_FALSE);
    Draw(ctx, transparentBatches_);
    glDepthMask(GL_TRUE);
}

void ScenePass::Draw(FrameContext& ctx, const std::vector<Batch>& batches) {
    if (batches.empty()) return;
    program_.Use();
    program_.Set("uViewProj", ctx.viewProj);
    program_.Set("uCameraPos", ctx.eye);
    program_.Set("uLightDir", ctx.lights.sunDirection);
    program_.Set("uLightColor", ctx.lights.sunColor);
    program_.Set("uAmbientSky", ctx.settings.ambient);
    program_.Set("uAmbientGround", ctx.settings.groundAmbient);
    program_.Set("uPointCount", ctx.lights.pointCount);
    glUniform4fv(program_.Location("uPointPos"), SceneLights::kMaxPoints,
                 &ctx.lights.pointPosition[0].x);
    glUniform3fv(program_.Location("uPointColor"), SceneLights::kMaxPoints,
                 &ctx.lights.pointColor[0].x);
    SetFogUniforms(program_, ctx.settings);
    // Unit 1 holds the shadow map; unit 0 stays the overlay's.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, ctx.shadow.texture);
    glActiveTexture(GL_TEXTURE0);
    program_.Set("uShadowMap", 1);
    program_.Set("uShadowMatrix", ctx.shadow.matrix);
    program_.Set("uShadow", glm::vec2(ctx.shadow.texture ? 1.f : 0.f, ctx.shadow.texel));
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (const Batch& b : batches) {
        glBindVertexArray(b.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instances_);
        // OpenGL 3.3 draws take no base instance, so the attribute pointers move instead: a batch
        // with first = 5 starts at byte 640, its colours at 704. The pointers live in the mesh's
        // VAO, which the shadow pass points at its own buffer, so they are set again here.
        const size_t base = size_t(b.first) * sizeof(Instance);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + col * sizeof(glm::vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, emission)));
        glVertexAttribPointer(
            11, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(base + offsetof(Instance, uvTransform)));
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + offsetof(Instance, pattern)));
        // Outward faces wind clockwise on screen in this left-handed world.
        glFrontFace(b.flip != ctx.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                b.count);
        ctx.stats->drawCalls += 1;
        ctx.stats->triangles += b.mesh->indexCount / 3 * b.count;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

}  // namespace eng
