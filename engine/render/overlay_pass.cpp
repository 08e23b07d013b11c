/*
 * Draws a DrawList2D over the frame. Draw streams the whole list into one vertex and one index
 * buffer, then lets each valid command draw its index range with its own texture and scissor. Bind
 * supplies the textures from a cache keyed by Texture2D id, uploading when the entry is new or its
 * version differs. Draw's frame counter stamps the entries in use and ages out the rest. The
 * constructor and destructor make GL calls, so both need a current context.
 */
#include "render/overlay_pass.h"

#include <algorithm>
#include <cstddef>

#include "render/shaders.h"
#include "render/stream_buffer.h"

namespace eng {
namespace {

// Textures not drawn for this many frames are freed (their owner may be gone).
constexpr std::int64_t kUnusedFrames = 300;

}  // namespace

OverlayPass::OverlayPass() {
    program_.Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers the index buffer binding but not the GL_ARRAY_BUFFER one, which
    // is why Draw binds vbo_ again but not ibo_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex2D, pos));
    attrib(1, 2, offsetof(Vertex2D, uv));
    attrib(2, 4, offsetof(Vertex2D, color));
    glBindVertexArray(0);

    // One opaque white pixel, bound for commands that have no usable texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this the texture would be incomplete
    // and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

OverlayPass::~OverlayPass() {
    for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

GLuint OverlayPass::Bind(const Texture2D* t) {
    // The pixel array must cover the whole image, or the upload would read past its end. A 64 x 32
    // texture needs 2048 bytes with one channel and 8192 with any other channel count.
    if (!t || t->id == 0 || t->width <= 0 || t->height <= 0 ||
        t->pixels.size() < size_t(t->width) * size_t(t->height) * size_t(t->channels == 1 ? 1 : 4))
        return white_;
    // Creates an entry with id 0 on first sight, which makes the version check below fail and
    // leads to an upload.
    Tex& tex = textures_[t->id];
    tex.lastUsed = frame_;
    if (tex.id && tex.version == t->version) return tex.id;
    if (!tex.id) glGenTextures(1, &tex.id);
    tex.version = t->version;
    glBindTexture(GL_TEXTURE_2D, tex.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t->channels == 1) {
        // Coverage: white with the channel as alpha (font atlases). Expanded
        // here rather than swizzled, which WebGL 2 does not offer.
        const size_t n = size_t(t->width) * size_t(t->height);
        coverage_.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            coverage_[i * 4 + 0] = 255;
            coverage_[i * 4 + 1] = 255;
            coverage_[i * 4 + 2] = 255;
            coverage_[i * 4 + 3] = t->pixels[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     coverage_.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex.id;
}

void OverlayPass::Draw(FrameContext& ctx, const DrawList2D& list) {
    // Counted even when the list is empty, so unused textures still age. One last bound in frame
    // 100 survives frame 400 and is freed in frame 401, when the difference reaches 301.
    frame_ += 1;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    if (list.commands.empty() || list.vertices.empty()) return;

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    StreamUpload(GL_ARRAY_BUFFER, vertexCapacity_, list.vertices.data(),
                 list.vertices.size() * sizeof(Vertex2D));
    StreamUpload(GL_ELEMENT_ARRAY_BUFFER, indexCapacity_, list.indices.data(),
                 list.indices.size() * sizeof(std::uint32_t));

    program_.Use();
    program_.Set("uViewport", glm::vec2(float(ctx.width), float(ctx.height)));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const size_t indexCount = list.indices.size();
    for (const DrawCmd2D& cmd : list.commands) {
        // Skips ranges that run past the index list: with 12 indices, 6 from index 6 are drawn,
        // but 6 from index 9 are not.
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > indexCount) continue;
        // A width of 0 or less means no clipping. A negative height becomes 0, which clips
        // everything away, because glScissor rejects negative sizes.
        if (cmd.clipW > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(cmd.clipX, cmd.clipY, cmd.clipW, std::max(cmd.clipH, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Bind returns a cached texture without binding it, so the binding has to happen here.
        glBindTexture(GL_TEXTURE_2D, Bind(cmd.texture));
        glDrawElements(
            GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(size_t(cmd.firstIndex) * sizeof(std::uint32_t)));
        ctx.stats->drawCalls += 1;
        ctx.stats->triangles += int(cmd.indexCount / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace eng
