/*
 * Edits a line or block of UTF-8 text for an on-screen keyboard. Feed turns a frame's input into
 * edits, and Type filters new characters by keyboard type and length limit. The caret is a byte
 * offset, but the edits step over whole characters. Editing works only while the keyboard is
 * visible, and hiding it records why.
 */
#include "platform/keyboard.h"

#include <string_view>

#include "platform/input.h"

namespace eng {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; the other bytes start a character.
bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Decodes the UTF-8 character at s[i]; its length goes to *len. Malformed
// bytes decode as length 1 and U+FFFF, which nothing accepts.
char32_t Decode(std::string_view s, size_t i, size_t* len) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80                 ? 1
               : b >= 0xC2 && b <= 0xDF ? 2
               : b >= 0xE0 && b <= 0xEF ? 3
               : b >= 0xF0 && b <= 0xF4 ? 4
                                        : 0;
    *len = 1;
    // Covers an invalid first byte and a character cut off by the end of the text.
    if (n == 0 || i + n > s.size()) return 0xFFFF;
    // The shift keeps just the payload bits of the first byte. For C3 A9, 0xC3 & 0x1F is 3, and
    // adding the six bits 0x29 gives U+00E9.
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        // The length is still 1 here, so decoding resumes at the very next byte.
        if (!Continuation(cb)) return 0xFFFF;
        c = (c << 6) | (cb & 0x3F);
    }
    *len = n;
    return c;
}

size_t CountCharacters(std::string_view s) {
    size_t count = 0;
    for (unsigned char b : s)
        if (!Continuation(b)) ++count;
    return count;
}

bool Printable(char32_t c) {
    return c >= 0x20 && c < 0x7F;
}
bool Digit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool OneOf(char32_t c, std::u32string_view set) {
    return set.find(c) != set.npos;
}

}  // namespace

bool OnScreenKeyboard::Open(std::string text, KeyboardOptions options) {
    if (!available_) return false;
    bool wasVisible = visible();
    options_ = std::move(options);
    text_.clear();
    caret_ = 0;
    // Type does nothing while hidden and filters by options_, so both must be set before the
    // initial text goes in.
    status_ = KeyboardStatus::Visible;
    Type(text);
    // Reopening a visible keyboard replaces its text and options without a second OnShown.
    if (!wasVisible) OnShown();
    return true;
}

void OnScreenKeyboard::Close() {
    Hide(KeyboardStatus::Canceled);
}
void OnScreenKeyboard::Submit() {
    Hide(KeyboardStatus::Done);
}
void OnScreenKeyboard::Cancel() {
    Hide(KeyboardStatus::Canceled);
}
void OnScreenKeyboard::LoseFocus() {
    Hide(KeyboardStatus::LostFocus);
}

void OnScreenKeyboard::Hide(KeyboardStatus why) {
    // The first reason stands: a Close after Submit leaves the status at Done.
    if (!visible()) return;
    status_ = why;
    OnHidden();
}

bool OnScreenKeyboard::Accepts(char32_t c) const {
    // Tested before the control characters, which would otherwise reject the newline.
    if (c == '\n') return options_.multiline;
    if (c < 0x20 || c == 0x7F || c == 0xFFFF) return false;
    switch (options_.type) {
        case KeyboardType::ASCIICapable:
        case KeyboardType::NumbersAndPunctuation:
            return Printable(c);
        case KeyboardType::URL:
        case KeyboardType::EmailAddress:
            return Printable(c) && c != ' ';
        case KeyboardType::NumberPad:
            return Digit(c);
        case KeyboardType::PhonePad:
            return Digit(c) || OneOf(c, U"+*#()- ");
        case KeyboardType::DecimalPad:
            return Digit(c) || OneOf(c, U".,");
        default:
            return true;
    }
}

std::string OnScreenKeyboard::displayText() const {
    if (!options_.secure) return text_;
    // One asterisk per character, not per byte, so a two-byte letter shows as one.
    return std::string(CountCharacters(text_), '*');
}

void OnScreenKeyboard::Type(std::string_view utf8) {
    if (!visible()) return;
    size_t count = CountCharacters(text_);
    auto limit = size_t(options_.characterLimit);
    for (size_t i = 0, len = 0; i < utf8.size(); i += len) {
        char32_t c = Decode(utf8, i, &len);
        // Rejected characters are skipped and don't use up the limit. On a NumberPad with a limit
        // of 3, "1a234" becomes "123".
        if (!Accepts(c)) continue;
        // A limit of zero or less means no limit.
        if (options_.characterLimit > 0 && count >= limit) break;
        text_.insert(caret_, utf8.substr(i, len));
        caret_ += len;
        ++count;
    }
}

void OnScreenKeyboard::Backspace() {
    if (!visible() || caret_ == 0) return;
    // Steps back to the character's first byte, so a two-byte letter goes as a whole and the text
    // stays valid UTF-8.
    size_t start = caret_ - 1;
    while (start > 0 && Continuation(static_cast<unsigned char>(text_[start]))) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
}

void OnScreenKeyboard::Delete() {
    if (!visible() || caret_ >= text_.size()) return;
    size_t end = caret_ + 1;
    while (end < text_.size() && Continuation(static_cast<unsigned char>(text_[end]))) ++end;
    // The caret stays put, as the removed bytes lie after it.
    text_.erase(caret_, end - caret_);
}

// Negative counts move left and positive ones right; the caret stops at either end of the text.
void OnScreenKeyboard::MoveCaret(int characters) {
    for (; characters < 0 && caret_ > 0; ++characters) {
        --caret_;
        while (caret_ > 0 && Continuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
    }
    for (; characters > 0 && caret_ < text_.size(); --characters) {
        ++caret_;
        while (caret_ < text_.size() && Continuation(static_cast<unsigned char>(text_[caret_])))
            ++caret_;
    }
}

void OnScreenKeyboard::Feed(const Input& input) {
    if (!visible()) return;
    // Typed text goes in first, so a Backspace in the same frame removes its last character.
    Type(input.textInput);
    if (input.GetKeyDown("Backspace")) Backspace();
    if (input.GetKeyDown("Delete")) Delete();
    if (input.GetKeyDown("Left")) MoveCaret(-1);
    if (input.GetKeyDown("Right")) MoveCaret(1);
    if (input.GetKeyDown("Home")) CaretHome();
    if (input.GetKeyDown("End")) CaretEnd();
    if (input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter")) {
        bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
        // In multiline mode Shift with Return adds a line break, while Return alone submits.
        if (options_.multiline && shift)
            Type("\n");
        else
            Submit();
    }
    // After a Submit in the same frame this changes nothing, because the keyboard is already
    // hidden.
    if (input.GetKeyDown("Escape")) Cancel();
}

}  // namespace eng
