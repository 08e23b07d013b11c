/*
 * Breaks styled characters into lines, then places each character's pen. Advances and kerning are
 * measured once per call and shared by the wrapping pass, the width measurement and the placement,
 * which keeps the three in agreement. Best fit simply repeats the whole layout at smaller sizes
 * until it reports that it fits.
 */
#include "ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/font.h"

namespace eng {

namespace {

struct Line {
    int begin = 0, end = 0;  // [begin, end) of the styled characters
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

TextLayout LayoutText(const std::vector<RichChar>& chars, const TextStyle& style,
                      const UiRect& rect, const Font& regular, const Font* bold) {
    const int n = int(chars.size());
    // Falls back to the regular face when no bold one was given, so measuring and placing agree on
    // the face.
    auto faceOf = [&](int i) -> const Font& {
        return (style.bold || chars[size_t(i)].bold) && bold ? *bold : regular;
    };
    // Advance of each character, and its kerning against the one before it.
    std::vector<float> adv(size_t(n), 0.f), kern(size_t(n), 0.f);
    for (int i = 0; i < n; ++i) {
        const Font& f = faceOf(i);
        float s = f.ScaleForEm(style.fontSize);
        char32_t c = chars[size_t(i)].cp;
        adv[size_t(i)] = f.Advance(c) * s;
        // Kerning applies only between neighbours in the same face, and not across a line break.
        if (i > 0 && &faceOf(i - 1) == &f && chars[size_t(i - 1)].cp != '\n')
            kern[size_t(i)] = f.Kern(chars[size_t(i - 1)].cp, c) * s;
    }
    // Trailing blanks are left out, so they don't shift centred or right-aligned lines.
    auto width = [&](int begin, int end) {
        while (end > begin && IsSpace(chars[size_t(end - 1)].cp)) --end;
        float w = 0;
        for (int i = begin; i < end; ++i) w += adv[size_t(i)] + (i > begin ? kern[size_t(i)] : 0.f);
        return w;
    };

    std::vector<Line> lines;
    const float maxW = rect.size.x;
    int i = 0;
    // One pass per paragraph. A line is pushed even for an empty one, so empty text has one line
    // and "a\n" has two.
    while (true) {
        int pEnd = i;
        while (pEnd < n && chars[size_t(pEnd)].cp != '\n') ++pEnd;
        int lineStart = i, lastSpace = -1;
        float x = 0;
        for (int j = i; j < pEnd; ++j) {
            char32_t c = chars[size_t(j)].cp;
            float w = adv[size_t(j)] + (j > lineStart ? kern[size_t(j)] : 0.f);
            // Blanks never start a new line, they may hang over the edge. Requiring j > lineStart
            // keeps at least one character on each line, so a very narrow rectangle can't loop
            // forever.
            if (style.wrap && j > lineStart && !IsSpace(c) && x + w > maxW) {
                // Breaks at the last blank and drops it, or inside the word if there is none. With
                // advances of 10, no kerning and a width of 45, "ab cde" overflows at d: the first
                // line is "ab" and the next starts at c.
                if (lastSpace > lineStart) {
                    lines.push_back({lineStart, lastSpace});
                    lineStart = lastSpace + 1;
                } else {
                    lines.push_back({lineStart, j});
                    lineStart = j;
                }
                lastSpace = -1;
                x = 0;
                // Re-measures the characters carried over to the new line, c in that example, so x
                // is 10 before d is added.
                for (int k = lineStart; k < j; ++k)
                    x += adv[size_t(k)] + (k > lineStart ? kern[size_t(k)] : 0.f);
                w = adv[size_t(j)] + (j > lineStart ? kern[size_t(j)] : 0.f);
            }
            if (IsSpace(c)) lastSpace = j;
            x += w;
        }
        lines.push_back({lineStart, pEnd});
        if (pEnd >= n) break;
        i = pEnd + 1;
    }

    // Line metrics come from the regular face alone, so bold runs don't change the spacing.
    const float s = regular.ScaleForEm(style.fontSize);
    const float ascent = regular.ascent() * s, descent = -regular.descent() * s;
    const float lineH =
        (regular.ascent() - regular.descent() + regular.lineGap()) * s * style.lineSpacing;
    const int nl = int(lines.size());
    const float blockH = ascent + descent + float(nl - 1) * lineH;

    TextLayout out;
    out.fontSize = style.fontSize;
    out.lineCount = nl;
    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, giving column 2 and
    // row 1.
    int col = int(style.alignment) % 3, row = int(style.alignment) / 3;
    float top = row == 0   ? rect.max().y
                : row == 1 ? rect.center().y + blockH * 0.5f
                           : rect.min.y + blockH;
    float widest = 0;
    for (int l = 0; l < nl; ++l) {
        const Line& line = lines[size_t(l)];
        float w = width(line.begin, line.end);
        widest = std::max(widest, w);
        float x = col == 0 ? rect.min.x : col == 1 ? rect.center().x - w * 0.5f : rect.max().x - w;
        float y = top - ascent - float(l) * lineH;
        for (int k = line.begin; k < line.end; ++k) {
            if (k > line.begin) x += kern[size_t(k)];
            const RichChar& rc = chars[size_t(k)];
            // The flag records the face really used, not the one asked for; Text::Populate depends
            // on this when it fetches the bold atlas.
            out.chars.push_back(PlacedChar{k, rc.cp, {x, y}, &faceOf(k) != &regular});
            x += adv[size_t(k)];
        }
    }
    out.extent = {widest, blockH};
    // Absorbs float rounding, so a block exactly as tall as the rectangle still fits.
    constexpr float kSlack = 0.01f;
    out.fits = blockH <= rect.size.y + kSlack && (style.wrap || widest <= rect.size.x + kSlack);
    return out;
}

TextLayout LayoutTextBestFit(const std::vector<RichChar>& chars, TextStyle style,
                             const UiRect& rect, const Font& regular, const Font* bold,
                             float minSize) {
    TextLayout l = LayoutText(chars, style, rect, regular, bold);
    // Stops before going below minSize: from 12.5 with a minimum of 10, the last size tried is
    // 10.5. If that doesn't fit either, it is returned with fits false.
    while (!l.fits && style.fontSize - 1 >= minSize) {
        style.fontSize -= 1;
        l = LayoutText(chars, style, rect, regular, bold);
    }
    return l;
}

}  // namespace eng
