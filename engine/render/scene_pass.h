// ScenePass: the mesh renderers of a frame. Visible renderers (bounding
// sphere inside the view) are sorted by mesh and material; opaque ones are
// drawn as one instanced call per mesh, transparent ones back to front,
// consecutive ones of a mesh merged.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "render/frame_context.h"
#include "render/gl_program.h"
#include "render/gpu_mesh.h"
#include "render/material.h"

namespace eng {

class RenderScene;

class ScenePass {
  public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // Culls, sorts and uploads the instances of this frame.
    void Prepare(const RenderScene& scene, const FrameContext& ctx);
    void DrawOpaque(FrameContext& ctx);
    void DrawTransparent(FrameContext& ctx);

    GpuMeshCache& meshes() { return meshes_; }

  private:
    struct Item {
        const GpuMesh* mesh;
        Material material;
        glm::mat4 model;
        bool flip;    // winding reversed (negative scale)
        float depth;  // along the view, for the transparent order
    };
    struct Batch {
        const GpuMesh* mesh;
        bool flip;
        int first, count;  // instance range
    };
    void Draw(FrameContext& ctx, const std::vector<Batch>& batches);
    static void Group(const std::vector<Item>& items, int firstInstance, std::vector<Batch>& out);

    GlProgram program_;
    GLuint instances_ = 0;
    size_t instanceCapacity_ = 0;
    GpuMeshCache meshes_;
    std::vector<Item> opaque_, transparent_;
    std::vector<Batch> opaqueBatches_, transparentBatches_;
};

// Sets the fog uniforms (uFog, uFogColor) of a program that uses them.
void SetFogUniforms(GlProgram& program, const RenderSettings& s);

}  // namespace eng
