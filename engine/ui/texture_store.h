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
    // A cleared texture with a new id; it lives as long as the store.
    Texture2D& Create(int width, int height, int channels);
    size_t size() const { return textures_.size(); }

  private:
    std::vector<std::unique_ptr<Texture2D>> textures_;
    std::uint32_t nextId_ = 1;
};

}  // namespace eng
