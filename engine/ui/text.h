// Text: a label drawn with the interface's TrueType faces, with colour and
// bold tags, alignment, wrapping, shrink-to-fit and a character reveal.
#pragma once

#include <string>
#include <vector>

#include "ui/graphic.h"
#include "ui/text_layout.h"

namespace eng {

class Text : public Graphic {
    ENG_TYPE(Text, Graphic)
  public:
    Text() { raycastTarget = false; }  // labels let presses through to what is under them

    std::string text;
    float fontSize = 36;  // reference pixels (em size)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1;
    bool bestFit = false;  // shrink down to minFontSize until the text fits
    float minFontSize = 10;
    // Characters drawn, counted after the tags are removed (spaces and line
    // breaks count); negative draws them all.
    int maxVisibleCharacters = -1;

    // Characters of the text once the tags are removed.
    int characterCount() const;
    // The styled characters and their layout in `rect` (cached until something changes).
    const std::vector<RichChar>& styledChars() const;
    const TextLayout* Layout(const UiRect& rect);

    void Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate) override;

    static void Reflect(Fields<Text>& f) {
        f("text", &Text::text)("fontSize", &Text::fontSize)("alignment", &Text::alignment);
        f("wrap", &Text::wrap)("bold", &Text::bold)("richText", &Text::richText);
        f("lineSpacing", &Text::lineSpacing)("bestFit", &Text::bestFit);
        f("minFontSize", &Text::minFontSize)("maxVisibleCharacters", &Text::maxVisibleCharacters);
    }

  private:
    struct Key {
        std::string text;
        float fontSize = 0, lineSpacing = 0, minFontSize = 0;
        TextAnchor alignment{};
        bool wrap = false, bold = false, richText = false, bestFit = false;
        UiRect rect;
        bool operator==(const Key& o) const;
    };
    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable bool parsed_ = false;
    mutable std::vector<RichChar> chars_;
    Key key_;
    bool laidOut_ = false;
    TextLayout layout_;
};

}  // namespace eng
