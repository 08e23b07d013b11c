/*
 * Converts widget-space quads and polygons into screen-space vertices for the draw list. Quad is a
 * four-point Polygon, so the transform and the texture flip happen in one place.
 */
#include "ui/ui_mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace eng {

void UiMesh::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color,
                  const Texture2D* tex) {
    glm::vec2 pos[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    glm::vec2 uv[4] = {uvA, {uvB.x, uvA.y}, uvB, {uvA.x, uvB.y}};
    Polygon(pos, uv, 4, color, tex);
}

void UiMesh::Polygon(const glm::vec2* pos, const glm::vec2* uv, int count, glm::vec4 color,
                     const Texture2D* tex) {
    if (count < 3) return;
    // Up to 16 vertices avoid a heap allocation, which covers each quad.
    Vertex2D stack[16];
    std::vector<Vertex2D> heap;
    Vertex2D* v = stack;
    if (count > 16) {
        heap.resize(size_t(count));
        v = heap.data();
    }
    for (int i = 0; i < count; ++i) {
        // The draw list's texture rows run top-down.
        v[i] = Vertex2D{ToScreen(pos[i]), {uv[i].x, 1.f - uv[i].y}, color};
    }
    out_.AddConvex(v, count, tex);
}

// The first two matrix columns are the images of the local unit axes, so their lengths are the
// scales even under rotation.
float UiMesh::pixelScale() const {
    return std::max(glm::length(glm::vec2(m_[0])), glm::length(glm::vec2(m_[1])));
}

}  // namespace eng
