/*
 * Allocates zeroed textures and gives each an id from a process-wide counter.
 */
#include "ui/texture_store.h"

#include <atomic>

namespace eng {

namespace {
std::atomic<std::uint32_t> nextId{1};
}  // namespace

Texture2D& TextureStore::Create(int width, int height, int channels) {
    auto t = std::make_unique<Texture2D>();
    // Relaxed order is enough, as only uniqueness matters.
    t->id = nextId.fetch_add(1, std::memory_order_relaxed);
    t->width = width;
    t->height = height;
    t->channels = channels;
    t->pixels.assign(size_t(width) * size_t(height) * size_t(channels), 0);
    t->version = 1;
    // Heap ownership keeps returned references valid as the vector grows.
    textures_.push_back(std::move(t));
    return *textures_.back();
}

}  // namespace eng
