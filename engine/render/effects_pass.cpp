/*
 * Rebuilds the geometry of particles and trails on the CPU each frame and draws it blended over
 * the scene. Draw orders whole effects by depth, has each append its quads to vertices_ and a
 * matching run to runs_, then uploads once and issues one draw call per run. Runs refer to quads
 * by position in vertices_, so nothing may reorder it between building and drawing.
 */
#include "render/effects_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include <glm/geometric.hpp>

#include "render/particle_system.h"
#include "render/render_scene.h"
#include "render/scene_pass.h"
#include "render/shaders.h"
#include "render/stream_buffer.h"
#include "render/trail_renderer.h"
#include "scene/object.h"

namespace eng {

EffectsPass::EffectsPass() {
    program_.Build("effect", shaders::kEffectVertex,
                   std::string(shaders::kFog) + shaders::kEffectFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding is recorded in the vertex array object, so Draw binds only vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, position));
    attrib(1, 2, offsetof(Vertex, uv));
    attrib(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

// Corners must go round the outline, because the shared index pattern splits them into a-b-c and
// a-c-d.
void EffectsPass::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    vertices_.insert(vertices_.end(), {a, b, c, d});
}

void EffectsPass::AddParticles(const FrameContext& ctx, const ParticleSystem& ps) {
    const auto& parts = ps.particles();
    if (parts.empty()) return;
    std::vector<std::uint32_t> order(parts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::vector<glm::vec3> pos(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) pos[i] = ps.WorldPosition(parts[i]);
    // Alpha blending depends on order, so these particles go farthest first along the view
    // direction; additive sums come out the same in any order and skip the sort.
    if (ps.blend == BlendMode::Alpha) {
        std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return glm::dot(pos[a] - ctx.eye, ctx.forward) >
                   glm::dot(pos[b] - ctx.eye, ctx.forward);
        });
    }
    // Four vertices make a quad: with 40 already stored, this run starts at quad 10.
    Run run{int(vertices_.size() / 4), 0, ps.blend, 0};
    for (auto i : order) {
        float half = ps.SizeOf(parts[i]) * 0.5f;
        glm::vec4 color = ps.ColorOf(parts[i]);
        if (half <= 0 || color.a <= 0) continue;
        glm::vec3 r = ctx.right * half, u = ctx.up * half, p = pos[i];
        Quad({p - r - u, {0, 0}, color}, {p + r - u, {1, 0}, color}, {p + r + u, {1, 1}, color},
             {p - r + u, {0, 1}, color});
        run.quads += 1;
    }
    if (run.quads) runs_.push_back(run);
    ctx.stats->particles += run.quads;
}

void EffectsPass::AddTrail(const FrameContext& ctx, const TrailRenderer& trail) {
    struct Point {
        glm::vec3 p;
        float age;  // 0 at the object, 1 at the end of its life
    };
    std::vector<Point> pts;
    // The floor on life keeps the age division finite when time is 0. Ages count back from the
    // last recorded time: with time 2 and now 10, a point from 9 gets 0.5.
    const float life = std::max(trail.time, 1e-4f), now = trail.lastRecordTime();
    for (auto& tp : trail.points())
        pts.push_back({tp.position, std::clamp((now - tp.time) / life, 0.f, 1.f)});
    // Joins the ribbon to the object's current position, unless the last point is already there; a
    // duplicate would give a segment of no length.
    if (trail.emitting && (pts.empty() || glm::distance(pts.back().p, trail.head()) > 1e-4f))
        pts.push_back({trail.head(), 0});
    if (pts.size() < 2) return;

    // Each point gets a sideways offset across its direction and the view ray.
    std::vector<Vertex> left(pts.size()), rightSide(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Direction runs from the previous point to the next, clamped at both ends, where it
        // covers a single segment.
        glm::vec3 along = pts[std::min(i + 1, pts.size() - 1)].p - pts[i > 0 ? i - 1 : 0].p;
        glm::vec3 side = glm::cross(along, ctx.eye - pts[i].p);
        float len = glm::length(side);
        // The cross product vanishes when the neighbours coincide or the trail runs straight along
        // the view ray; camera up then avoids dividing by zero.
        side = len > 1e-8f ? side / len : ctx.up;
        float width = glm::mix(trail.startWidth, trail.endWidth, pts[i].age);
        glm::vec4 color = glm::mix(trail.startColor, trail.endColor, pts[i].age);
        left[i] = {pts[i].p - side * (width * 0.5f), {pts[i].age, 0}, color};
        rightSide[i] = {pts[i].p + side * (width * 0.5f), {pts[i].age, 1}, color};
    }
    Run run{int(vertices_.size() / 4), 0, trail.blend, 1};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        Quad(left[i], left[i + 1], rightSide[i + 1], rightSide[i]);
        run.quads += 1;
    }
    runs_.push_back(run);
}

void EffectsPass::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    StreamUpload(GL_ARRAY_BUFFER, vertexCapacity_, vertices_.data(),
                 vertices_.size() * sizeof(Vertex));
    size_t quads = vertices_.size() / 4;
    // Indices depend only on the quad number, so they are rebuilt only on growth. Doubling keeps
    // that rare: 101 quads against a capacity of 100 makes 200.
    if (quads > quadCapacity_) {
        // The same two triangles per quad, shared by every frame.
        quadCapacity_ = std::max(quads, quadCapacity_ * 2);
        std::vector<std::uint32_t> idx;
        idx.reserve(quadCapacity_ * 6);
        for (std::uint32_t q = 0; q < quadCapacity_; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
}

void EffectsPass::Draw(FrameContext& ctx, const RenderScene& scene) {
    vertices_.clear();
    runs_.clear();
    // Farthest effect first.
    struct Entry {
        float depth;
        const ParticleSystem* ps;
        const TrailRenderer* trail;
    };
    std::vector<Entry> entries;
    for (auto* ps : scene.particleSystems())
        if (ps->particleCount() > 0)
            entries.push_back(
                {glm::dot(ps->transform().position() - ctx.eye, ctx.forward), ps, nullptr});
    for (auto* t : scene.trails())
        if (!t->points().empty())
            entries.push_back({glm::dot(t->head() - ctx.eye, ctx.forward), nullptr, t});
    if (entries.empty()) return;
    // Ties keep the gathering order, particle systems before trails.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    for (auto& e : entries) e.ps ? AddParticles(ctx, *e.ps) : AddTrail(ctx, *e.trail);
    if (runs_.empty()) return;
    Upload();

    program_.Use();
    program_.Set("uViewProj", ctx.viewProj);
    program_.Set("uCameraPos", ctx.eye);
    SetFogUniforms(program_, ctx.settings);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects are hidden by nearer scene surfaces but write no depth, so they cannot cut holes in
    // one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBindVertexArray(vao_);
    for (const Run& r : runs_) {
        // Additive leaves the target's alpha as it is; the other mode accumulates coverage there.
        if (r.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        program_.Set("uShape", r.shape);
        program_.Set("uAdditive", r.blend == BlendMode::Additive ? 1 : 0);
        // The offset is in bytes: quad 10 starts at index 60, byte 240.
        glDrawElements(
            GL_TRIANGLES, r.quads * 6, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(size_t(r.firstQuad) * 6 * sizeof(std::uint32_t)));
        ctx.stats->drawCalls += 1;
        ctx.stats->triangles += r.quads * 2;
    }
    glBindVertexArray(0);
    // With the mask off, later depth writes and even depth clears would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace eng
