// Screenshots: the framebuffer read back and written as PNG.
#include <cstdint>
#include <vector>

#include "render/gl.h"
#include "render/render_system.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace eng {

// Copies the lower left width by height pixels of the framebuffer bound for reading, then flips
// and writes them. A failed read or write returns false, and `error` may be null.
bool RenderSystem::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
    const int w = width_, h = height_;
    std::vector<std::uint8_t> rgba(size_t(w) * size_t(h) * 4);
    // Alignment 1 packs the rows without padding, as the index arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "reading the framebuffer failed (GL error " + std::to_string(e) + ")";
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down. The alpha channel is dropped.
    std::vector<std::uint8_t> rgb(size_t(w) * size_t(h) * 3);
    // With w = 2 and h = 3, output pixel (1, 0) at byte 3 comes from the last row GL returned: (2
    // * 2 + 1) * 4 = byte 20.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + size_t(c)] =
                    rgba[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4 + size_t(c)];
    if (!stbi_write_png(file.string().c_str(), w, h, 3, rgb.data(), w * 3)) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace eng
