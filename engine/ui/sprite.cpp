/*
 * Resolves sprite names to cached Sprite objects, creating each on first request. Get tries the
 * cache, then the generated shapes and icons, and finally a PNG file, so a built-in name wins over
 * a file of the same name. Pixels go into a texture owned by the TextureStore, while byName_ owns
 * the Sprite that points to it, so the store must outlive the sprites.
 */
#include "ui/sprite.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "log/log.h"
#include "ui/shape_raster.h"

namespace eng {

bool IsSafeResourceName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen as one more, empty segment: "a/" fails on
    // its second pass. A leading slash fails the same way, which rules out absolute paths that
    // would replace contentDir_ when joined.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' &&
                c != ' ')
                return false;
        start = end + 1;
    }
    return true;
}

SpriteCache::SpriteCache(TextureStore& textures, Log& log, std::filesystem::path contentDir)
    : textures_(textures), log_(log), contentDir_(std::move(contentDir)) {}

// The returned pointer stays valid when the map rehashes, because the Sprite lives on the heap. An
// existing entry under the name is replaced.
const Sprite* SpriteCache::Add(std::string name, const ShapeBitmap& bm, float border) {
    Texture2D& t = textures_.Create(bm.width, bm.height, 4);
    t.pixels = bm.rgba;
    auto s = std::make_unique<Sprite>();
    s->texture = &t;
    s->pixelSize = {float(bm.width), float(bm.height)};
    s->border = border;
    const Sprite* raw = s.get();
    byName_[std::move(name)] = std::move(s);
    return raw;
}

const Sprite* SpriteCache::Get(std::string_view name) {
    if (name.empty() || name == "rect") return nullptr;
    std::string key(name);
    // A hit may hold null, which is how an earlier failed load is remembered.
    if (auto it = byName_.find(key); it != byName_.end()) return it->second.get();
    if (name == "rounded") return Add(key, RasterizeRoundedRect(), float(kRoundedBorder));
    if (name == "circle") return Add(key, RasterizeCircle(), 0);
    if (name == "ring") return Ring(0.2f);
    if (name == "triangle") return Add(key, RasterizeTriangle(), 0);
    if (name == "vignette") return Add(key, RasterizeVignette(), 0);
    if (IsIconName(name)) return Add(key, RasterizeIcon(name), 0);
    return LoadPng(key);
}

const Sprite* SpriteCache::Ring(float thickness) {
    // Rounding to whole steps bounds the number of textures: 0.2 and 0.204 both become step 20 and
    // share the key "ring#20".
    int steps = int(std::lround(std::clamp(thickness, 0.01f, 1.f) * 100.f));
    std::string key = "ring#" + std::to_string(steps);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second.get();
    return Add(key, RasterizeRing(float(steps) / 100.f), 0);
}

const Sprite* SpriteCache::LoadPng(const std::string& name) {
    // On success Add overwrites this null entry.
    byName_[name] = nullptr;  // failures are reported once
    if (!IsSafeResourceName(name)) {
        log_.Error("UI", "image name rejected: '" + name + "'");
        return nullptr;
    }
    std::filesystem::path path = contentDir_ / (name + ".png");
    ShapeBitmap bm;
    if (!LoadPngFile(path, bm.width, bm.height, bm.rgba)) {
        log_.Error("UI", "image not found: " + path.string());
        return nullptr;
    }
    return Add(name, bm, 0);
}

}  // namespace eng
