// Text: tags parsed into styled characters, colours on the right glyphs,
// the character reveal, alignment, wrapping and shrink-to-fit, and the
// missing-font path. Uses the system DejaVu fonts.
#include <string>
#include <vector>

#include "ui/font.h"
#include "ui/rich_text.h"
#include "ui/text.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// The counts are decoded characters, not bytes. With rich off, each character of the tags counts,
// so "<b>x</b>" gives 8. The rejected colour tag is 15 characters, plus the x makes 16. A tag that
// is never closed is still applied.
TEST(RichText, TagsBecomeStyleAndEverythingElseStaysText) {
    struct Row {
        const char* text;
        bool rich;
        size_t chars;
    } rows[] = {
        {"plain", true, 5},
        {"<b>x</b>", true, 1},
        {"<b>x</b>", false, 8},
        {"<i>x</i>", true, 8},                   // unknown tags are text
        {"<color=#GG0000>x</color>", true, 16},  // a bad colour is text; the stray close is a tag
        {"<color=#FF000080>x", true, 1},
        {"a<b", true, 3},          // unterminated
        {"caf\xC3\xA9", true, 4},  // UTF-8
        {"\xFF", true, 1},         // malformed byte
    };
    for (auto& r : rows) EXPECT_EQ(ParseRichText(r.text, r.rich).size(), r.chars) << r.text;

    // Colour tags nest: closing the blue one returns to red, not to the default, and closing the
    // red one leaves d with no tag colour at all.
    auto cs = ParseRichText("<color=red>a<color=#0000FF>b</color>c</color>d<b>e</b>");
    ASSERT_EQ(cs.size(), 5u);
    EXPECT_EQ(cs[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(cs[1].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(cs[2].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(cs[3].colored);
    EXPECT_TRUE(cs[4].bold);
    EXPECT_FALSE(cs[3].bold);
    // The bytes C3 A9 carry the bits 00011 and 101001, which join to E9, so two bytes become one
    // code point.
    EXPECT_EQ(ParseRichText("\xC3\xA9")[0].cp, U'\u00e9');
}

class TextTest : public UiFixture {
  protected:
    TextTest() {
        label = Box("label", {624, 1344}, {1000, 200})->AddComponent<Text>();
        label->fontSize = 48;
    }
    // Rebuilds the list on each call and returns a reference to the one the service holds, so read
    // what you need before drawing again.
    const DrawList2D& Draw() {
        ui->BuildDrawList();
        return ui->drawList();
    }
    // Colour of each glyph quad in draw order.
    std::vector<glm::vec4> GlyphColours() {
        const DrawList2D& dl = Draw();
        std::vector<glm::vec4> out;
        // Each glyph is a quad of four vertices, and the first one's colour stands for the quad.
        // The label must be the only thing drawn, or other quads would be counted as glyphs.
        for (size_t i = 0; i < dl.vertices.size(); i += 4) out.push_back(dl.vertices[i].color);
        return out;
    }
    // Layout is given this rectangle and reports pen positions in the same space, so the tests can
    // compare the two directly.
    UiRect Rect() { return label->gameObject().GetComponent<RectTransform>()->rect(); }
    Text* label = nullptr;
};

TEST_F(TextTest, ColourTagsColourTheirCharactersOnly) {
    label->text = "ab<color=#FF0000>cd</color>e";
    label->color = {1, 1, 1, 1};
    auto colours = GlyphColours();
    ASSERT_EQ(colours.size(), 5u);  // the tags draw nothing
    const glm::vec4 white(1), red(1, 0, 0, 1);
    EXPECT_EQ(colours, (std::vector<glm::vec4>{white, white, red, red, white}));
    // The glyph texture has a single channel, so the colour has to come from the vertices.
    EXPECT_EQ(ui->drawList().commands.back().texture->channels, 1);

    // A tag's alpha multiplies with the label's, so fading the label fades it too.
    label->text = "<color=#00FF0080>x</color>";
    label->color = {1, 1, 1, 0.5f};
    colours = GlyphColours();
    ASSERT_EQ(colours.size(), 1u);
    // Hex 80 is 128, so the result is 128 / 255 * 0.5, about 0.251.
    EXPECT_NEAR(colours[0].a, 128.f / 255.f * 0.5f, 1e-5f);
    EXPECT_EQ(colours[0].g, 1.f);
}

TEST_F(TextTest, RevealCountsCharactersWithoutTags) {
    label->text = "ab <color=#00FF00>cd</color>";
    // The space counts as a character although it has no glyph. That is why limits 2 and 3 both
    // draw two glyphs and limit 4 draws the third, and why -1, meaning no limit, draws four.
    EXPECT_EQ(label->characterCount(), 5);
    struct Row {
        int maxVisible;
        size_t glyphs;
    } rows[] = {{-1, 4}, {0, 0}, {2, 2}, {3, 2},
                {4, 3},  {5, 4}, {99, 4}};  // the space draws nothing
    for (auto& r : rows) {
        label->maxVisibleCharacters = r.maxVisible;
        EXPECT_EQ(GlyphColours().size(), r.glyphs) << r.maxVisible;
    }
    // The last glyph shown is now c, which must keep its tag's colour when the text is cut inside
    // the tag.
    label->maxVisibleCharacters = 4;
    EXPECT_EQ(GlyphColours().back(), glm::vec4(0, 1, 0, 1));
}

TEST_F(TextTest, BoldTagsUseTheBoldFace) {
    label->text = "a<b>b</b>";
    const DrawList2D& dl = Draw();
    // The two faces use different textures, and a command holds one texture, so the run splits in
    // two.
    ASSERT_EQ(dl.commands.size(), 2u);
    EXPECT_NE(dl.commands[0].texture, dl.commands[1].texture);
}

TEST_F(TextTest, AlignmentAndWrapping) {
    label->text = "abc";
    label->alignment = TextAnchor::UpperRight;
    // Fetched again after each change to the label, because the layout depends on its text and
    // alignment.
    const TextLayout* l = label->Layout(Rect());
    ASSERT_NE(l, nullptr);
    EXPECT_NEAR(l->chars.front().pen.x, Rect().max().x - l->extent.x, 1e-3f);
    label->alignment = TextAnchor::MiddleCenter;
    l = label->Layout(Rect());
    EXPECT_NEAR(l->chars.front().pen.x, Rect().center().x - l->extent.x / 2, 1e-3f);
    EXPECT_EQ(l->lineCount, 1);

    label->text = "one two three four five six seven eight nine ten eleven twelve";
    label->alignment = TextAnchor::UpperLeft;
    l = label->Layout(Rect());
    EXPECT_GT(l->lineCount, 1);
    EXPECT_LE(l->extent.x, Rect().size.x);
    // Each line starts at the left edge with a word, not with the breaking space.
    for (size_t i = 1; i < l->chars.size(); ++i)
        if (l->chars[i].pen.y < l->chars[i - 1].pen.y) {
            // The enclosing test finds a new line by the pen dropping, since y points up.
            EXPECT_NEAR(l->chars[i].pen.x, Rect().min.x, 1e-3f);
            EXPECT_NE(l->chars[i].cp, U' ');
        }

    label->wrap = false;
    // Without wrapping the long text stays on one line and is reported as not fitting; an explicit
    // newline, below, still breaks the line.
    EXPECT_EQ(label->Layout(Rect())->lineCount, 1);
    EXPECT_FALSE(label->Layout(Rect())->fits);
    label->text = "line one\nline two";
    EXPECT_EQ(label->Layout(Rect())->lineCount, 2);
}

TEST_F(TextTest, BestFitShrinksUntilItFits) {
    label->text = "a rather long label that cannot fit at this size at all";
    label->fontSize = 120;
    label->bestFit = true;
    label->minFontSize = 8;
    // The chosen size must be smaller than the requested 120 but not below the minimum of 8, and
    // the text at that size must stay within the 200-high box.
    const TextLayout* l = label->Layout(Rect());
    EXPECT_TRUE(l->fits);
    EXPECT_LT(l->fontSize, 120);
    EXPECT_GE(l->fontSize, 8);
    EXPECT_LE(l->extent.y, Rect().size.y);
}

TEST_F(UiFixture, MissingFontLogsOneLineAndDrawsNothing) {
    // Set before any label exists, so no text has been drawn with the usual font.
    ui->fonts().regularPath = "/nonexistent/NoSuchFont.ttf";
    for (const char* name : {"a", "b"}) {
        auto* t = Box(name, {300, 300}, {400, 100})->AddComponent<Text>();
        t->text = "hello";
    }
    ui->alwaysBuildDrawList = true;  // what a renderer would draw each frame
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(world.log().count(
                  "font not found: /nonexistent/NoSuchFont.ttf (install fonts-dejavu-core)"),
              1u);
    // The fixture captures the log. Two labels over three frames ask for the font again and again,
    // yet this one line must be all that was logged.
    EXPECT_EQ(world.log().captured().size(), 1u);
    EXPECT_TRUE(ui->drawList().vertices.empty());
}

}  // namespace
}  // namespace eng::test
