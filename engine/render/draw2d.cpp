/*
 * Turns shapes into indexed triangles, batched so that consecutive shapes with the same texture
 * and clip share one command. Each shape gets its command first, then appends its indices, which
 * keeps every command's index range contiguous.
 */
#include "render/draw2d.h"

namespace eng {

DrawCmd2D& DrawList2D::CommandFor(const Texture2D* tex, int cx, int cy, int cw, int ch) {
    if (commands.empty() || commands.back().texture != tex || commands.back().clipX != cx ||
        commands.back().clipY != cy || commands.back().clipW != cw || commands.back().clipH != ch) {
        // Starts at the current end of the indices.
        commands.push_back(DrawCmd2D{tex, std::uint32_t(indices.size()), 0, cx, cy, cw, ch});
    }
    return commands.back();
}

void DrawList2D::AddQuad(glm::vec2 mn, glm::vec2 mx, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                         const Texture2D* tex) {
    auto& cmd = CommandFor(tex);
    auto base = std::uint32_t(vertices.size());
    // V is flipped: the bottom edge takes uv1.y, so uv0 is the top-left corner.
    vertices.push_back({{mn.x, mn.y}, {uv0.x, uv1.y}, color});
    vertices.push_back({{mx.x, mn.y}, {uv1.x, uv1.y}, color});
    vertices.push_back({{mx.x, mx.y}, {uv1.x, uv0.y}, color});
    vertices.push_back({{mn.x, mx.y}, {uv0.x, uv0.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    cmd.indexCount += 6;
}

void DrawList2D::AddConvex(const Vertex2D* verts, int count, const Texture2D* tex) {
    if (count < 3) return;
    auto& cmd = CommandFor(tex);
    auto base = std::uint32_t(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back(verts[i]);
    // A fan makes count - 2 triangles: four vertices give 0-1-2 and 0-2-3.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        cmd.indexCount += 3;
    }
}

}  // namespace eng
