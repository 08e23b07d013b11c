// Rich text: UTF-8 text with <color=#RRGGBB>, <color=#RRGGBBAA>, </color>,
// <b> and </b> tags turned into styled characters. Anything else that looks
// like a tag stays as literal text.
#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

struct RichChar {
    char32_t cp = 0;
    glm::vec4 color{1};    // the tag's colour when `colored`
    bool colored = false;  // inside a <color> tag
    bool bold = false;     // inside <b>
};

// With `rich` false, tags are ordinary characters.
std::vector<RichChar> ParseRichText(std::string_view utf8, bool rich = true);
// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a few colour names.
bool ParseColor(std::string_view s, glm::vec4& out);
// Codepoints of UTF-8 text; malformed bytes read as U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view s);

}  // namespace eng
