// Fonts of the interface: TrueType faces read with stb_truetype, their
// metrics, and glyphs baked on demand per pixel-size bucket into
// single-channel atlas textures.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ui/texture_store.h"

namespace eng {

class Log;
class Font;

struct BakedGlyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas texels, top-left origin; w == 0: nothing to draw
    float left = 0, top = 0;         // bitmap corner from the pen on the baseline (bucket px, y up)
};

class GlyphAtlas {
  public:
    GlyphAtlas(Font& font, int pixelSize, TextureStore& store);
    int pixelSize() const { return px_; }
    const Texture2D& texture() const { return *tex_; }
    const BakedGlyph& Get(char32_t cp);

  private:
    bool Reserve(int w, int h, int& x, int& y);
    Font& font_;
    int px_;
    Texture2D* tex_;
    std::unordered_map<char32_t, BakedGlyph> glyphs_;
    int cursorX_ = 1, cursorY_ = 1, shelfH_ = 0;
    bool full_ = false;
};

class Font {
  public:
    // Null when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path);
    ~Font();

    // Font units to pixels for an em of `emPx`.
    float ScaleForEm(float emPx) const;
    // In font units (descent is negative).
    float ascent() const;
    float descent() const;
    float lineGap() const;
    float Advance(char32_t cp) const;
    float Kern(char32_t a, char32_t b) const;

    // The atlas for text drawn `screenPx` high on screen (the nearest bucket up).
    GlyphAtlas& Atlas(float screenPx, TextureStore& store);
    static int BucketFor(float screenPx);

  private:
    friend class GlyphAtlas;
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The regular and bold faces, loaded on first use.
class FontLibrary {
  public:
    FontLibrary(TextureStore& store, Log& log) : store_(store), log_(log) {}

    std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Null when the face cannot be read; that logs one error line per path.
    Font* Get(bool bold);
    TextureStore& store() { return store_; }

  private:
    TextureStore& store_;
    Log& log_;
    std::unordered_map<std::string, std::unique_ptr<Font>> loaded_;
    std::unordered_set<std::string> failed_;
};

}  // namespace eng
