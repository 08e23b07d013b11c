// A script's press of a named button: what reaches the button, and the line
// logged when it cannot be pressed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/script_button_press.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/button.h"

namespace {

// Hidden switches the button's object off, while Missing passes a null button to the press.
enum class On { Shown, Hidden, Missing };

// One press and all that should come of it: the three event counts and the log line. The what text
// is also the test's name, so it must be unique and made of letters, digits or underscores.
struct PressCase {
    const char* what;
    On on;
    bool interactable;
    const char* word;  // the script line's action
    ScriptPressLog log;
    int downs, ups, clicks;
    const char* logged;  // null: nothing
};
// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.what;
}

class ScriptButtonPressTest : public ::testing::TestWithParam<PressCase> {};

// Each case gets a new world and button, so counts and log lines cannot carry over from another
// row.
TEST_P(ScriptButtonPressTest, ReachesTheButtonOnlyOnScreen) {
    const PressCase& c = GetParam();
    eng::World world(eng::WorldOptions{STORMSUIT_CONTENT_DIR, 1, false});
    world.log().setEcho(false);
    world.log().setCapture(true);
    eng::Object* o = world.CreateObject("Button");
    auto* b = o->AddComponent<eng::Button>();
    b->interactable = c.interactable;
    int downs = 0, ups = 0, clicks = 0;
    b->onPointerDown.AddListener([&] { ++downs; });
    b->onPointerUp.AddListener([&] { ++ups; });
    b->onClick.AddListener([&] { ++clicks; });
    if (c.on == On::Hidden) o->SetActive(false);

    // The word is turned into an action first, and a word it does not know becomes a click. The
    // log argument only shapes the message for a press that cannot be made.
    PressScriptButton(world, c.on == On::Missing ? nullptr : b, "play", ScriptButtonAction(c.word),
                      c.log);

    EXPECT_EQ(downs, c.downs);
    EXPECT_EQ(ups, c.ups);
    EXPECT_EQ(clicks, c.clicks);
    // The whole captured log is compared, not searched: a refused press must leave exactly one
    // line, and a delivered one must leave none.
    const auto& lines = world.log().captured();
    if (c.logged) {
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, c.logged);
    } else {
        EXPECT_TRUE(lines.empty());
    }
}

// With only a tag given, a hidden button is reported as hidden. The second text of kKit replaces
// that wording. A missing button is reported as not on screen even with kMenus.
const ScriptPressLog kMenus{"[Menus]"};
const ScriptPressLog kKit{"[Script]", "not on screen"};

// An up raises the release and the click together, even with no down before it, giving 0, 1, 1. A
// down alone gives 1, 0, 0. With interactable off, the up still raises the release but the click
// is dropped.
INSTANTIATE_TEST_SUITE_P(
    Presses, ScriptButtonPressTest,
    ::testing::Values(
        PressCase{"ClickClicks", On::Shown, true, "click", kMenus, 0, 0, 1, nullptr},
        PressCase{"DownWaitsForTheRelease", On::Shown, true, "down", kMenus, 1, 0, 0, nullptr},
        PressCase{"UpReleasesAndClicks", On::Shown, true, "up", kMenus, 0, 1, 1, nullptr},
        PressCase{"UnknownWordIsAClick", On::Shown, true, "tap", kMenus, 0, 0, 1, nullptr},
        // Held buttons see the press whatever their state; the click needs it.
        PressCase{"DisabledGetsPressNoClick", On::Shown, false, "up", kMenus, 0, 1, 0, nullptr},
        PressCase{"HiddenIsLeftAlone", On::Hidden, true, "click", kMenus, 0, 0, 0,
                  "[Menus] the play button is hidden: not pressed"},
        PressCase{"HiddenInTheKitsWords", On::Hidden, true, "down", kKit, 0, 0, 0,
                  "[Script] the play button is not on screen: not pressed"},
        PressCase{"MissingIsNotOnScreen", On::Missing, true, "up", kMenus, 0, 0, 0,
                  "[Menus] the play button is not on screen: not pressed"}),
    [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.what); });

}  // namespace
