#include "ui/texture_store.h"

namespace eng {

Texture2D& TextureStore::Create(int width, int height, int channels) {
    auto t = std::make_unique<Texture2D>();
    t->id = nextId_++;
    t->width = width;
    t->height = height;
    t->channels = channels;
    t->pixels.assign(size_t(width) * size_t(height) * size_t(channels), 0);
    t->version = 1;
    textures_.push_back(std::move(t));
    return *textures_.back();
}

}  // namespace eng
