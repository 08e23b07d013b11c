// OverlayPass: the 2D draw list on top of the scene, in screen pixels
// (origin bottom-left), in order, with alpha blending and a scissor per
// command. Textures are uploaded from Texture2D on first use and again when
// their version changes; single-channel ones read as white with that coverage.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/draw2d.h"
#include "render/frame_context.h"
#include "render/gl_program.h"

namespace eng {

class OverlayPass {
  public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void Draw(FrameContext& ctx, const DrawList2D& list);
    size_t textureCount() const { return textures_.size(); }

  private:
    struct Tex {
        GLuint id = 0;
        std::uint32_t version = 0;
        std::int64_t lastUsed = 0;
    };
    GLuint Bind(const Texture2D* t);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::unordered_map<std::uint32_t, Tex> textures_;
    // Scratch for expanding one-channel textures on upload.
    std::vector<std::uint8_t> coverage_;
    std::int64_t frame_ = 0;
};

}  // namespace eng
