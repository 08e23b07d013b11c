/*
 * Turns UTF-8 text into codepoints, and those into characters that carry their own style.
 * ParseRichText decodes the whole text first, then walks it once with a stack of open colours and
 * a count of open bold tags, copying the current state into each character it emits. Colour tags
 * go through ParseColor, which can also be called alone.
 */
#include "ui/rich_text.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length test keeps the reads below inside the text. Skipping a single byte lets
        // decoding resume at the next one: a text ending in E2 82 yields two U+FFFD.
        if (len == 0 || i + size_t(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is consumed, so C3 41 gives U+FFFD and then 'A' instead of losing the
        // letter.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    glm::vec4 value;
};

constexpr std::array<NamedColor, 12> kNames = {{
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.65f, 0, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
}};

}  // namespace

// Writes `out` only on success. One pair of matching quotes is dropped first, and names match in
// lower case only.
bool ParseColor(std::string_view s, glm::vec4& out) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    if (s.empty()) return false;
    if (s[0] != '#') {
        for (auto& n : kNames)
            if (s == n.name) {
                out = n.value;
                return true;
            }
        return false;
    }
    s.remove_prefix(1);
    std::array<int, 8> d{};
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if ((d[i] = HexDigit(s[i])) < 0) return false;
    // Alpha stays 1 when the text has only three or six digits.
    glm::vec4 c(1);
    if (s.size() <= 4) {
        // Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
        for (size_t i = 0; i < s.size(); ++i) c[int(i)] = float(d[i] * 17) / 255.f;
    } else {
        for (size_t i = 0; i < s.size() / 2; ++i)
            c[int(i)] = float(d[2 * i] * 16 + d[2 * i + 1]) / 255.f;
    }
    out = c;
    return true;
}

std::vector<RichChar> ParseRichText(std::string_view utf8, bool rich) {
    std::vector<char32_t> cps = DecodeUtf8(utf8);
    std::vector<RichChar> out;
    out.reserve(cps.size());
    std::vector<glm::vec4> colors;
    int bold = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == '<') {
            size_t close = i + 1;
            // Stopping at another '<' leaves the first one literal and gives the second its own
            // turn, as in "a < <b>". The limit of 64 keeps a stray '<' from scanning the whole
            // text.
            while (close < cps.size() && cps[close] != '>' && cps[close] != '<' && close - i < 64)
                ++close;
            if (close < cps.size() && cps[close] == '>') {
                std::string tag;
                bool ascii = true;
                for (size_t k = i + 1; k < close; ++k) {
                    // Checked before narrowing, because a wide codepoint can shrink to a letter:
                    // U+0162 would become 'b'.
                    if (cps[k] > 0x7F) ascii = false;
                    tag.push_back(char(cps[k]));
                }
                bool known = true;
                glm::vec4 c;
                if (!ascii) {
                    known = false;
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // A closing tag with nothing open is still swallowed, and the guard keeps the
                    // count from going negative.
                    if (bold > 0) --bold;
                } else if (tag == "/color") {
                    if (!colors.empty()) colors.pop_back();
                } else if (tag.rfind("color=", 0) == 0 &&
                           ParseColor(std::string_view(tag).substr(6), c)) {
                    colors.push_back(c);
                } else {
                    // A colour that ParseColor rejects also ends here, so its tag shows as text.
                    known = false;
                }
                if (known) {
                    // Lands on '>', and the loop's increment steps past it.
                    i = close;
                    continue;
                }
            }
        }
        RichChar rc;
        rc.cp = cps[i];
        rc.bold = bold > 0;
        if (!colors.empty()) {
            rc.colored = true;
            rc.color = colors.back();
        }
        out.push_back(rc);
    }
    return out;
}

}  // namespace eng
