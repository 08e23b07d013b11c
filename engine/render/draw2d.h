// Draw2D: the interface layer's draw list. The UI fills it each frame in
// screen pixels (origin bottom-left); the renderer draws it on top of the 3D
// scene in order (painter's order, later on top) and the null renderer ignores it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct Vertex2D {
    glm::vec2 pos;    // screen pixels
    glm::vec2 uv;     // texture coordinates; (0,0) with texture 0 samples white
    glm::vec4 color;  // straight alpha
};

// A texture the 2D layer owns: RGBA8 or single-channel (font atlas) pixels.
struct Texture2D {
    std::uint32_t id = 0;  // stable, unique in the process; 0 means "plain white"
    int width = 0, height = 0;
    int channels = 4;  // 1 (alpha/coverage) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;  // bumped when pixels change; the renderer re-uploads
};

struct DrawCmd2D {
    const Texture2D* texture = nullptr;  // null: plain white
    std::uint32_t firstIndex = 0, indexCount = 0;
    // Scissor in screen pixels; width 0 means none.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct DrawList2D {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCmd2D> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // An axis-aligned textured quad; merges into the last command when the texture matches.
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 const Texture2D* tex = nullptr);
    // Any convex polygon (fan from the first vertex).
    void AddConvex(const Vertex2D* verts, int count, const Texture2D* tex = nullptr);

  private:
    DrawCmd2D& CommandFor(const Texture2D* tex, int clipX = 0, int clipY = 0, int clipW = 0,
                          int clipH = 0);
};

}  // namespace eng
