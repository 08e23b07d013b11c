// EffectsPass: particles as camera-facing soft discs and trails as
// camera-facing ribbons, all in one streamed vertex buffer, drawn after the
// transparent meshes, farthest effect first, each with its blend mode.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/blend_mode.h"
#include "render/frame_context.h"
#include "render/gl_program.h"

namespace eng {

class RenderScene;
class ParticleSystem;
class TrailRenderer;

class EffectsPass {
  public:
    EffectsPass();
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void Draw(FrameContext& ctx, const RenderScene& scene);

  private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Run {
        int firstQuad, quads;
        BlendMode blend;
        int shape;  // 0 disc, 1 ribbon
    };
    void AddParticles(const FrameContext& ctx, const ParticleSystem& ps);
    void AddTrail(const FrameContext& ctx, const TrailRenderer& trail);
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Upload();

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t vertexCapacity_ = 0, quadCapacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace eng
