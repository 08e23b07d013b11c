// Sprites of the interface by name: generated shapes and icons (rasterised
// once) and PNG images from content, each cached for the World's lifetime.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "ui/texture_store.h"

namespace eng {

class Log;
struct ShapeBitmap;

struct Sprite {
    const Texture2D* texture = nullptr;  // null: plain white
    glm::vec2 uvMin{0}, uvMax{1};        // bottom-up texture coordinates
    glm::vec2 pixelSize{1};              // texels, for preserving the aspect
    float border = 0;                    // 9-slice border in texels (0: stretched)
};

class SpriteCache {
  public:
    SpriteCache(TextureStore& textures, Log& log, std::filesystem::path contentDir);

    // "" or "rect": null (plain white). "rounded", "circle", "ring" (see
    // Ring), "triangle", "vignette", an icon name (shape_raster.h), or else a PNG under
    // content ("UI/Logo" is content/UI/Logo.png). A name that cannot be
    // loaded logs one error line and reads null from then on.
    const Sprite* Get(std::string_view name);
    // A ring whose width is `thickness` of the outer radius (steps of 1/100).
    const Sprite* Ring(float thickness);

  private:
    const Sprite* Add(std::string name, const ShapeBitmap& bm, float border);
    const Sprite* LoadPng(const std::string& name);

    TextureStore& textures_;
    Log& log_;
    std::filesystem::path contentDir_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> byName_;
};

// Decodes a PNG file into RGBA rows, top row first. False when unreadable.
bool LoadPngFile(const std::filesystem::path& path, int& width, int& height,
                 std::vector<std::uint8_t>& rgba);
// A content-relative resource name that stays inside the content folder.
bool IsSafeResourceName(std::string_view name);

}  // namespace eng
