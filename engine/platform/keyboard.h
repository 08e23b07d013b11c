// The on-screen text keyboard, as a service. Phones show their own; here it is
// a stand-in that keeps the text being edited, its caret and why it closed.
// This class is the headless form, driven by scripts and tests through Type,
// Submit and Cancel; DesktopKeyboard feeds it from the real keyboard. The
// interface layer draws it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Input;

// What the keyboard accepts (a phone would also change its layout).
enum class KeyboardType {
    Default,
    ASCIICapable,           // printable ASCII
    NumbersAndPunctuation,  // printable ASCII
    URL,                    // printable ASCII without spaces
    NumberPad,              // digits
    PhonePad,               // digits and + * # ( ) - space
    NamePhonePad,
    EmailAddress,  // printable ASCII without spaces
    Social,
    Search,
    DecimalPad,  // digits, '.' and ','
};

struct KeyboardOptions {
    KeyboardType type = KeyboardType::Default;
    bool autocorrection = true;  // kept for the phone forms; no effect here
    bool multiline = false;      // Shift+Enter starts a new line
    bool secure = false;         // shown as one '*' per character
    bool alert = false;          // kept for the phone forms; no effect here
    std::string placeholder;     // shown while the text is empty
    int characterLimit = 0;      // in characters (not bytes); 0 = no limit
};

enum class KeyboardStatus {
    None,       // never opened
    Visible,    // open, being edited
    Done,       // closed by confirming the text
    Canceled,   // closed by cancel (Escape) or Close()
    LostFocus,  // closed because the application lost the focus
};

class OnScreenKeyboard {
  public:
    // `available` false makes Open refuse, as on a device without one.
    explicit OnScreenKeyboard(bool available = true) : available_(available) {}
    virtual ~OnScreenKeyboard() = default;

    // Shows the keyboard with `text` (cut to the limit), the caret at its end.
    // Opening while open starts over. False when no keyboard can be shown.
    bool Open(std::string text, KeyboardOptions options = {});
    // Hides it without confirming (status Canceled).
    void Close();

    KeyboardStatus status() const { return status_; }
    bool visible() const { return status_ == KeyboardStatus::Visible; }
    const std::string& text() const { return text_; }
    // Byte offset of the caret in text(), always between two characters.
    size_t caret() const { return caret_; }
    const KeyboardOptions& options() const { return options_; }
    // What to draw: the text, or one '*' per character when secure.
    std::string displayText() const;

    // Editing while visible. Type inserts UTF-8 at the caret, dropping what
    // the keyboard type does not accept and what goes past the limit.
    void Type(std::string_view utf8);
    void Backspace();
    void Delete();
    void MoveCaret(int characters);
    void CaretHome() { caret_ = 0; }
    void CaretEnd() { caret_ = text_.size(); }
    void Submit();     // confirm: Done
    void Cancel();     // Canceled
    void LoseFocus();  // LostFocus

    // Applies one frame of keyboard input: typed text, then Backspace, Delete,
    // Left, Right, Home, End, Return/Keypad Enter (confirm; with Shift in a
    // multiline keyboard, a new line) and Escape (cancel).
    void Feed(const Input& input);

  protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}

  private:
    void Hide(KeyboardStatus why);
    bool Accepts(char32_t c) const;

    bool available_;
    KeyboardStatus status_ = KeyboardStatus::None;
    KeyboardOptions options_;
    std::string text_;
    size_t caret_ = 0;
};

// The desktop form: SDL's text input runs while the keyboard is visible.
class DesktopKeyboard : public OnScreenKeyboard {
  protected:
    void OnShown() override;
    void OnHidden() override;
};

}  // namespace eng
