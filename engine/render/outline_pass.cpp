/*
 * Draws a coloured ring around the meshes under an Outline, blended over the frame with depth
 * writes off. For an outline that is visible, Draw collects the renderers and sends them through
 * drawAll: twice with a stencil, first at width 0 to mark and then at full width, or once without.
 */
#include "render/outline_pass.h"

#include <glm/matrix.hpp>

#include "render/gpu_mesh.h"
#include "render/mesh_renderer.h"
#include "render/outline.h"
#include "render/render_scene.h"
#include "render/shaders.h"
#include "scene/object.h"

namespace eng {

OutlinePass::OutlinePass() {
    program_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment);
}

void OutlinePass::Draw(FrameContext& ctx, const RenderScene& scene, GpuMeshCache& meshes,
                       bool stencil) {
    if (scene.outlines().empty()) return;
    program_.Use();
    program_.Set("uViewProj", ctx.viewProj);
    program_.Set("uViewport", glm::vec2(float(ctx.width), float(ctx.height)));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (stencil) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
    }
    int mark = 0;
    for (Outline* o : scene.outlines()) {
        if (o->width <= 0 || o->color.a <= 0) continue;
        auto renderers = o->gameObject().GetComponentsInChildren<MeshRenderer>();
        // drawAll hands sharedMesh() to the mesh cache, so renderers whose name resolved to
        // nothing are dropped here with the disabled ones.
        std::erase_if(renderers, [](MeshRenderer* r) { return !r->enabled() || !r->sharedMesh(); });
        if (renderers.empty()) continue;
        // A value per outline lets a ring cross a neighbour's silhouette and still skip its own.
        // Eight bits hold marks 1 to 255, and 0 means unmarked, so the 256th outline clears the
        // stencil and takes 1 again.
        if (stencil && ++mark > 255) {
            glClear(GL_STENCIL_BUFFER_BIT);
            mark = 1;
        }
        auto drawAll = [&](float width) {
            program_.Set("uWidth", width);
            for (MeshRenderer* r : renderers) {
                const GpuMesh& g = meshes.Get(r->sharedMesh());
                const glm::mat4& model = r->transform().localToWorld();
                // A mirroring model reverses the triangle winding and so does a mirrored view, so
                // two together cancel out. A model with determinant -1 in a mirrored view gives
                // flip = false, the same as when neither mirrors.
                bool flip = (glm::determinant(glm::mat3(model)) < 0) != ctx.mirrored;
                glFrontFace(flip ? GL_CCW : GL_CW);
                program_.Set("uModel", model);
                glBindVertexArray(g.vao);
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
                ctx.stats->drawCalls += 1;
                ctx.stats->triangles += g.indexCount / 3;
            }
        };
        program_.Set("uColor", o->color);
        if (stencil) {
            // Mark the silhouette itself, whatever is in front of it.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glStencilFunc(GL_ALWAYS, mark, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            drawAll(0);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glStencilFunc(GL_NOTEQUAL, mark, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            drawAll(o->width);
        } else {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glEnable(GL_CULL_FACE);
            // Culling front faces leaves the far side of the widened hull, which the depth test
            // hides behind the mesh itself, so that only the rim shows.
            glCullFace(GL_FRONT);
            drawAll(o->width);
            glCullFace(GL_BACK);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace eng
