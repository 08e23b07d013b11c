// The text keyboard stand-in: how text is edited, limited and how it closes.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input.h"

namespace eng {
namespace {

// Typing before the first Open is ignored, not stored for later.
TEST(OnScreenKeyboard, NeverOpenedIsNotVisible) {
    OnScreenKeyboard kb;
    EXPECT_EQ(kb.status(), KeyboardStatus::None);
    kb.Type("x");
    EXPECT_EQ(kb.text(), "");
}

// A caller has to check the result of Open: on refusal nothing becomes visible.
TEST(OnScreenKeyboard, UnavailableRefusesToOpen) {
    OnScreenKeyboard kb(/*available=*/false);
    EXPECT_FALSE(kb.Open("a"));
    EXPECT_FALSE(kb.visible());
}

// The close member is a plain function pointer, which the lambdas below convert to because they
// capture nothing.
struct CloseCase {
    const char* name;
    void (*close)(OnScreenKeyboard&);
    KeyboardStatus status;
};

class KeyboardCloses : public ::testing::TestWithParam<CloseCase> {};

// However the keyboard closes, the edited text stays readable and just the status differs. Once
// closed it is final: later typing is dropped, and the late Cancel does not turn Done or LostFocus
// into Canceled.
TEST_P(KeyboardCloses, KeepsTheTextAndSaysWhy) {
    OnScreenKeyboard kb;
    ASSERT_TRUE(kb.Open("Tony"));
    EXPECT_EQ(kb.status(), KeyboardStatus::Visible);
    kb.Type("!");
    GetParam().close(kb);
    EXPECT_EQ(kb.status(), GetParam().status);
    EXPECT_FALSE(kb.visible());
    EXPECT_EQ(kb.text(), "Tony!");
    kb.Type("?");  // closed: ignored
    kb.Cancel();   // already closed: the first reason stays
    EXPECT_EQ(kb.text(), "Tony!");
    EXPECT_EQ(kb.status(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyboardCloses,
    ::testing::Values(
        CloseCase{"Submit", [](OnScreenKeyboard& k) { k.Submit(); }, KeyboardStatus::Done},
        CloseCase{"Cancel", [](OnScreenKeyboard& k) { k.Cancel(); }, KeyboardStatus::Canceled},
        CloseCase{"Close", [](OnScreenKeyboard& k) { k.Close(); }, KeyboardStatus::Canceled},
        CloseCase{"LoseFocus", [](OnScreenKeyboard& k) { k.LoseFocus(); },
                  KeyboardStatus::LostFocus}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit of 4 leaves room for one more character after the first three, so of "s!!" only the s
// is kept. The result is 4 characters in 6 bytes; a limit on bytes would have cut the initial text
// already.
TEST(OnScreenKeyboard, LimitCountsCharactersNotBytes) {
    OnScreenKeyboard kb;
    KeyboardOptions o;
    o.characterLimit = 4;
    kb.Open("\xC3\xA9t\xC3\xA9", o);  // "été": 3 characters, 5 bytes
    kb.Type("s!!");
    EXPECT_EQ(kb.text(), "\xC3\xA9t\xC3\xA9s");
    kb.Open("abcdef", o);  // the initial text is cut too
    EXPECT_EQ(kb.text(), "abcd");
    EXPECT_EQ(kb.caret(), 4u);
}

// Open puts the caret behind the text, so one step left stands between é and z.
TEST(OnScreenKeyboard, EditsAtTheCaretOneCharacterAtATime) {
    OnScreenKeyboard kb;
    kb.Open("a\xC3\xA9z");
    kb.MoveCaret(-1);
    kb.Backspace();  // removes both bytes of é
    EXPECT_EQ(kb.text(), "az");
    EXPECT_EQ(kb.caret(), 1u);
    // Inserted text pushes the caret along. It now stands behind the c, which is why Delete,
    // acting forwards, takes the z.
    kb.Type("bc");
    EXPECT_EQ(kb.text(), "abcz");
    kb.Delete();
    EXPECT_EQ(kb.text(), "abc");
    kb.CaretHome();
    kb.Backspace();  // nothing before the caret
    // Moves beyond either end stop at that end: -5 from the start stays at 0, and 10 in a text of
    // three stops at 3.
    kb.MoveCaret(-5);
    EXPECT_EQ(kb.caret(), 0u);
    kb.MoveCaret(10);
    EXPECT_EQ(kb.caret(), 3u);
}

// The last two fields are what goes into Type and what is left of it.
struct TypeCase {
    KeyboardType type;
    bool multiline;
    const char* typed;
    const char* kept;
};

class KeyboardAccepts : public ::testing::TestWithParam<TypeCase> {};

// Characters that don't fit are dropped one by one; the rest of the same string still goes in.
TEST_P(KeyboardAccepts, OnlyWhatItsTypeAllows) {
    OnScreenKeyboard kb;
    KeyboardOptions o;
    o.type = GetParam().type;
    o.multiline = GetParam().multiline;
    kb.Open("", o);
    kb.Type(GetParam().typed);
    EXPECT_EQ(kb.text(), GetParam().kept);
}

// A single line drops newline and tab, while multiline keeps the newline. In the last case 0xFF
// can never occur in UTF-8, and 0xC3 opens a two-byte character that the z does not continue. Both
// bytes are dropped and the z survives.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyboardAccepts,
    ::testing::Values(TypeCase{KeyboardType::Default, false, "a b\xC3\xA9\n\t", "a b\xC3\xA9"},
                      TypeCase{KeyboardType::Default, true, "a\nb", "a\nb"},
                      TypeCase{KeyboardType::NumberPad, false, "1a2.3", "123"},
                      TypeCase{KeyboardType::DecimalPad, false, "1a2.3,4", "12.3,4"},
                      TypeCase{KeyboardType::PhonePad, false, "+33 (1)x#", "+33 (1)#"},
                      TypeCase{KeyboardType::EmailAddress, false, "a b@c\xC3\xA9", "ab@c"},
                      TypeCase{KeyboardType::Default, false, "a\xFF\xC3z", "az"}));

// One star stands for one character, not one byte: é takes two bytes but shows a single star. The
// real text stays available through text().
TEST(OnScreenKeyboard, SecureShowsStars) {
    OnScreenKeyboard kb;
    KeyboardOptions o;
    o.secure = true;
    kb.Open("p\xC3\xA9w", o);
    EXPECT_EQ(kb.displayText(), "***");
    EXPECT_EQ(kb.text(), "p\xC3\xA9w");
}

// The desktop path: a frame's typed text and editing keys.
class KeyboardFeed : public ::testing::Test {
  protected:
    // Feed has to run between the presses and EndFrame, because EndFrame clears the typed text and
    // the key edges. Releasing the keys afterwards makes the next Frame a new press.
    void Frame(const char* text, std::initializer_list<const char*> keys) {
        in.textInput = text;
        for (const char* k : keys) in.SetKey(k, true);
        kb.Feed(in);
        for (const char* k : keys) in.SetKey(k, false);
        in.EndFrame();
    }
    Input in;
    OnScreenKeyboard kb;
};

TEST_F(KeyboardFeed, TypesDeletesAndConfirms) {
    kb.Open("");
    Frame("abc", {});
    Frame("", {"Backspace"});
    // Text and Return arrive in the same frame. The d is still added before Return closes the
    // keyboard, so the last letter is not lost.
    Frame("d", {"Return"});
    EXPECT_EQ(kb.status(), KeyboardStatus::Done);
    EXPECT_EQ(kb.text(), "abd");
    Frame("zzz", {});  // closed: no longer edits
    EXPECT_EQ(kb.text(), "abd");
}

TEST_F(KeyboardFeed, EscapeCancels) {
    kb.Open("x");
    Frame("", {"Escape"});
    EXPECT_EQ(kb.status(), KeyboardStatus::Canceled);
}

// Shift is set outside Frame, so it is already held when Return arrives and stays held after it.
// Without Shift, Enter confirms even in a multiline text, and the keypad key counts as Enter too.
TEST_F(KeyboardFeed, ShiftEnterIsANewLineOnlyWhenMultiline) {
    KeyboardOptions o;
    o.multiline = true;
    kb.Open("a", o);
    in.SetKey("Left Shift", true);
    Frame("", {"Return"});
    EXPECT_TRUE(kb.visible());
    EXPECT_EQ(kb.text(), "a\n");
    in.SetKey("Left Shift", false);
    Frame("", {"Keypad Enter"});
    EXPECT_EQ(kb.status(), KeyboardStatus::Done);
}

}  // namespace
}  // namespace eng
