// TextureStore: owns the interface's textures (generated shapes and icons,
// images from content, glyph atlases) and numbers them for the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/draw2d.h"

namespace eng {

class TextureStore {
  public:
    // A cleared texture with an id no other store in this process has given:
    // the renderer outlives worlds and keys its uploads by id and version.
    Texture2D& Create(int width, int height, int channels);
    size_t size() const { return textures_.size(); }

  private:
    std::vector<std::unique_ptr<Texture2D>> textures_;
};

}  // namespace eng
