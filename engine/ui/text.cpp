/*
 * Draws a label in three cached stages: tags are parsed into styled characters, those are laid out
 * in a rectangle, and Populate emits one quad per visible glyph. Parsing is redone when the text
 * or richText changes, layout when any field of Key changes. Colour and maxVisibleCharacters are
 * read only while drawing, so fading or revealing a label costs no new layout.
 */
#include "ui/text.h"

#include "scene/world.h"
#include "ui/font.h"
#include "ui/ui_system.h"

namespace eng {

// A new field that affects layout must be added here and to Key, or stale layouts will be reused.
bool Text::Key::operator==(const Key& o) const {
    return text == o.text && fontSize == o.fontSize && lineSpacing == o.lineSpacing &&
           minFontSize == o.minFontSize && alignment == o.alignment && wrap == o.wrap &&
           bold == o.bold && richText == o.richText && bestFit == o.bestFit &&
           rect.min == o.rect.min && rect.size == o.rect.size;
}

const std::vector<RichChar>& Text::styledChars() const {
    if (!parsed_ || parsedText_ != text || parsedRich_ != richText) {
        chars_ = ParseRichText(text, richText);
        parsedText_ = text;
        parsedRich_ = richText;
        parsed_ = true;
    }
    return chars_;
}

int Text::characterCount() const {
    return int(styledChars().size());
}

// Returns null without a UiSystem or a regular face. The pointer refers to layout_, whose contents
// the next call with a different key replaces.
const TextLayout* Text::Layout(const UiRect& rect) {
    UiSystem* ui = world().Get<UiSystem>();
    if (!ui) return nullptr;
    Font* regular = ui->fonts().Get(false);
    if (!regular) return nullptr;
    Key k{text, fontSize, lineSpacing, minFontSize, alignment, wrap, bold, richText, bestFit, rect};
    if (laidOut_ && k == key_) return &layout_;
    const auto& chars = styledChars();
    bool anyBold = bold;
    // The bold face is requested only if some character needs it.
    for (auto& c : chars) anyBold = anyBold || c.bold;
    Font* boldFace = anyBold ? ui->fonts().Get(true) : nullptr;
    TextStyle st{fontSize, alignment, wrap, lineSpacing, bold};
    layout_ = bestFit ? LayoutTextBestFit(chars, st, rect, *regular, boldFace, minFontSize)
                      : LayoutText(chars, st, rect, *regular, boldFace);
    key_ = std::move(k);
    laidOut_ = true;
    return &layout_;
}

void Text::Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate) {
    const TextLayout* l = Layout(rect);
    if (!l || l->chars.empty()) return;
    UiSystem& ui = *world().Get<UiSystem>();
    Font* regular = ui.fonts().Get(false);
    const auto& chars = styledChars();
    // Glyphs are baked at their on-screen size to stay sharp: size 36 at a scale of 1.5 asks for
    // 54 pixels.
    const float screenPx = l->fontSize * mesh.pixelScale();
    GlyphAtlas* atlases[2] = {&regular->Atlas(screenPx, ui.fonts().store()), nullptr};
    const glm::vec4 base = color * modulate;
    for (const PlacedChar& pc : l->chars) {
        if (maxVisibleCharacters >= 0 && pc.index >= maxVisibleCharacters) continue;
        GlyphAtlas* atlas = atlases[0];
        if (pc.bold) {
            // Placed bold only when the bold face loaded for the layout.
            if (!atlases[1])
                atlases[1] = &ui.fonts().Get(true)->Atlas(screenPx, ui.fonts().store());
            atlas = atlases[1];
        }
        const BakedGlyph& g = atlas->Get(pc.cp);
        if (g.w == 0) continue;
        const RichChar& rc = chars[size_t(pc.index)];
        // A tag's colour replaces the label's own, but the label's alpha still applies: tag alpha
        // 0.5 with label alpha 0.8 and modulate alpha 1 gives 0.4.
        glm::vec4 c =
            rc.colored ? glm::vec4(glm::vec3(rc.color) * glm::vec3(modulate), rc.color.a * base.a)
                       : base;
        if (c.a <= 0) continue;
        // Converts atlas pixels back to local units. With fontSize 36 and a 54-pixel atlas, a
        // glyph 30 pixels wide covers 20 units.
        const float k = l->fontSize / float(atlas->pixelSize());
        glm::vec2 mn = pc.pen + glm::vec2(g.left, g.top - float(g.h)) * k;
        glm::vec2 mx = pc.pen + glm::vec2(g.left + float(g.w), g.top) * k;
        const Texture2D& t = atlas->texture();
        // Atlas rows count from the top and mesh coordinates from the bottom, so v is flipped. In
        // a texture 256 high, a glyph at y = 64 with h = 32 runs from v = 0.625 to 0.75.
        glm::vec2 uv0(float(g.x) / float(t.width), 1.f - float(g.y + g.h) / float(t.height));
        glm::vec2 uv1(float(g.x + g.w) / float(t.width), 1.f - float(g.y) / float(t.height));
        mesh.Quad(mn, mx, uv0, uv1, c, &t);
    }
}

}  // namespace eng
