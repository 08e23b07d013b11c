// Text layout: styled characters placed in a rectangle, with alignment,
// word wrapping and optional shrink-to-fit. Positions are pens on the
// baseline in the rectangle's space (reference pixels).
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "ui/rect_transform.h"
#include "ui/rich_text.h"

namespace eng {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float fontSize = 36;  // em size in reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool bold = false;  // the whole text in the bold face
};

struct PlacedChar {
    int index = 0;  // into the styled characters
    char32_t cp = 0;
    glm::vec2 pen{0};
    bool bold = false;  // drawn with the bold face
};

struct TextLayout {
    std::vector<PlacedChar> chars;  // line breaks are not placed
    float fontSize = 0;             // after shrinking to fit
    int lineCount = 0;
    glm::vec2 extent{0};  // widest line, block height
    bool fits = true;
};

// `bold` may be null (the regular face stands in).
TextLayout LayoutText(const std::vector<RichChar>& chars, const TextStyle& style,
                      const UiRect& rect, const Font& regular, const Font* bold);
// Shrinks the font size in whole steps down to `minSize` until the text fits.
TextLayout LayoutTextBestFit(const std::vector<RichChar>& chars, TextStyle style,
                             const UiRect& rect, const Font& regular, const Font* bold,
                             float minSize);

}  // namespace eng
