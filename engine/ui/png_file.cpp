// The one place that compiles stb_image (static, so another library's copy
// cannot clash with it).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <cstring>

#include "ui/sprite.h"

namespace eng {

bool LoadPngFile(const std::filesystem::path& path, int& width, int& height,
                 std::vector<std::uint8_t>& rgba) {
    int n = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &n, 4);
    if (!data) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    std::memcpy(rgba.data(), data, rgba.size());
    stbi_image_free(data);
    return true;
}

}  // namespace eng
