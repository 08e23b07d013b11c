// The one place that compiles stb_truetype (static, so another library's
// copy cannot clash with it).
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "ui/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "log/log.h"

namespace eng {

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes in `info`, so they must stay in place,
    // unchanged, for as long as the font is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Both caches are mutable so that the const metric calls can fill them. They hold unscaled
    // font units, so one entry serves every text size.
    mutable std::unordered_map<char32_t, float> advances;
    mutable std::unordered_map<std::uint64_t, float> kerns;
    std::unordered_map<int, std::unique_ptr<GlyphAtlas>> atlases;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& d = f->impl_->data;
    if (d.empty()) return nullptr;
    // Finds the first face of the file, which may be a collection; a negative offset means the
    // data is not a recognised font.
    int offset = stbtt_GetFontOffsetForIndex(d.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, d.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&f->impl_->info, &f->impl_->ascent, &f->impl_->descent,
                          &f->impl_->lineGap);
    return f;
}

float Font::ScaleForEm(float emPx) const {
    return stbtt_ScaleForMappingEmToPixels(&impl_->info, emPx);
}
float Font::ascent() const {
    return float(impl_->ascent);
}
float Font::descent() const {
    return float(impl_->descent);
}
float Font::lineGap() const {
    return float(impl_->lineGap);
}

float Font::Advance(char32_t cp) const {
    auto it = impl_->advances.find(cp);
    if (it != impl_->advances.end()) return it->second;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, int(cp), &adv, &lsb);
    impl_->advances[cp] = float(adv);
    return float(adv);
}

float Font::Kern(char32_t a, char32_t b) const {
    // The left character takes the upper 32 bits, so the pairs (a, b) and (b, a) get separate
    // entries.
    std::uint64_t key = (std::uint64_t(a) << 32) | b;
    auto it = impl_->kerns.find(key);
    if (it != impl_->kerns.end()) return it->second;
    float k = float(stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(b)));
    impl_->kerns[key] = k;
    return k;
}

// Takes the first bucket that is not smaller: 25 gives 28. Anything above 192 gets 192.
int Font::BucketFor(float screenPx) {
    static constexpr std::array<int, 22> kBuckets = {
        8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192};
    for (int b : kBuckets)
        if (float(b) >= screenPx) return b;
    return kBuckets.back();
}

GlyphAtlas& Font::Atlas(float screenPx, TextureStore& store) {
    int b = BucketFor(screenPx);
    // Each bucket has one atlas, made on first request; `store` has no effect on later calls for
    // that bucket. The atlas sits behind a unique_ptr, so the returned reference survives growth
    // of the map.
    auto& slot = impl_->atlases[b];
    if (!slot) slot = std::make_unique<GlyphAtlas>(*this, b, store);
    return *slot;
}

namespace {
// A fixed size per bucket, so texture coordinates already handed out stay valid.
int AtlasSide(int px) {
    return px <= 24 ? 256 : px <= 48 ? 512 : px <= 96 ? 1024 : 2048;
}
}  // namespace

GlyphAtlas::GlyphAtlas(Font& font, int pixelSize, TextureStore& store)
    : font_(font),
      px_(pixelSize),
      tex_(&store.Create(AtlasSide(pixelSize), AtlasSide(pixelSize), 1)) {}

// Packs glyphs left to right on shelves, with one free texel between neighbours and along the
// borders. In a 256-wide atlas with the cursor at 240, a glyph 20 wide would need 261, so it opens
// a new shelf. On failure x and y are left alone.
bool GlyphAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w + 2 > tex_->width) return false;
    if (cursorX_ + w + 1 > tex_->width) {
        cursorX_ = 1;
        cursorY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (cursorY_ + h + 1 > tex_->height) return false;
    x = cursorX_;
    y = cursorY_;
    cursorX_ += w + 1;
    // The tallest glyph sets the shelf height, so that the next shelf starts below all of this
    // one.
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const BakedGlyph& GlyphAtlas::Get(char32_t cp) {
    auto it = glyphs_.find(cp);
    // Empty results are cached as well: a space, or a glyph that found no room, is not tried
    // again. References stay valid while the map grows, because unordered_map does not move its
    // elements.
    if (it != glyphs_.end()) return it->second;
    BakedGlyph g;
    const stbtt_fontinfo& info = font_.impl_->info;
    float scale = font_.ScaleForEm(float(px_));
    int glyph = stbtt_FindGlyphIndex(&info, int(cp));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && !full_) {
        int ax = 0, ay = 0;
        if (Reserve(w, h, ax, ay)) {
            // Draws straight into the atlas, using its width as the row stride. The offset counts
            // one byte per texel, which relies on the single-channel texture made in the
            // constructor.
            stbtt_MakeGlyphBitmap(
                &info, tex_->pixels.data() + size_t(ay) * size_t(tex_->width) + size_t(ax), w, h,
                tex_->width, scale, scale, glyph);
            tex_->version++;
            // stb_truetype measures y downwards from the baseline, so a top edge at y0 = -15 is
            // stored as 15 above it.
            g = BakedGlyph{ax, ay, w, h, float(x0), float(-y0)};
        } else {
            full_ = true;  // later glyphs of this size draw nothing
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

Font* FontLibrary::Get(bool bold) {
    const std::string& path = bold ? boldPath : regularPath;
    // Fonts are cached by path, not by weight: changing a path loads the new face at the next
    // call, and equal paths share one Font. A path that failed stays failed for the life of the
    // library.
    if (auto it = loaded_.find(path); it != loaded_.end()) return it->second.get();
    if (failed_.contains(path)) return nullptr;
    auto f = Font::Load(path);
    if (!f) {
        failed_.insert(path);
        log_.Error("UI", "font not found: " + path + " (install fonts-dejavu-core)");
        return nullptr;
    }
    Font* raw = f.get();
    loaded_[path] = std::move(f);
    return raw;
}

}  // namespace eng
