// Interface objects authored as content: the field tables load, references
// inside the tree survive Instantiate, and the copy works under a finger.
#include "resources/resources.h"
#include "ui/image.h"
#include "ui/joystick.h"
#include "ui/text.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Parses a template, instantiates it and then drags the copy's joystick, so loading, reference
// remapping and input are checked in one pass.
TEST_F(UiFixture, HudTemplateLoadsAndPlays) {
    const json hud = json::parse(R"({
      "name": "Hud",
      "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortOrder": 3}}],
      "children": [
        {"name": "Stick",
         "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                "anchoredPosition": [300, 300], "sizeDelta": [200, 200]}},
           {"type": "Image", "fields": {"sprite": "ring", "color": [1, 1, 1, 0.5]}},
           {"type": "Joystick", "fields": {"deadZone": 0.1, "axisOptions": 1,
                                           "handle": {"object": "Stick/Handle", "component": "RectTransform"}}}],
         "children": [
           {"name": "Handle", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [80, 80]}},
                                             {"type": "Image", "fields": {"sprite": "circle"}}]}]},
        {"name": "Label",
         "components": [{"type": "RectTransform"},
                        {"type": "Text", "fields": {"text": "Hi", "alignment": 4, "maxVisibleCharacters": 1}}]}]
    })");
    // The cast gives null if the parsed resource is not an Object, and the assert then stops the
    // test before the pointer is used.
    auto tmpl = std::dynamic_pointer_cast<Object>(world.resources().Parse(hud, "Hud.json", "Hud"));
    ASSERT_NE(tmpl, nullptr);
    Object* live = world.Instantiate(*tmpl);
    ASSERT_NE(live, nullptr);

    auto* stick = live->Find("Stick")->GetComponent<Joystick>();
    ASSERT_NE(stick, nullptr);
    // Enums are written as numbers in the content: 1 loads as Horizontal here, and 4 as
    // MiddleCenter for the label below.
    EXPECT_EQ(stick->axisOptions, JoystickAxis::Horizontal);
    // The handle is authored as a path inside the template. In the copy it must point to the
    // copy's own Handle; otherwise dragging would move the template's.
    EXPECT_EQ(stick->handle.get(), live->Find("Stick/Handle")->GetComponent<RectTransform>());
    EXPECT_EQ(live->GetComponent<Canvas>()->sortOrder, 3);
    auto* label = live->Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->maxVisibleCharacters, 1);
    // The JSON does not set this field, so false is the default that Text brings.
    EXPECT_FALSE(label->raycastTarget);

    // Presses where the stick is anchored, so the following move is measured from its middle.
    Down({300, 300});
    MoveTo({350, 340});
    // The stick is 200 wide, so its reach is 100 and 50 to the right gives 0.5, unchanged by the
    // 0.1 dead zone. The 40 upwards is dropped because only the horizontal axis is on, both in the
    // value and in the handle's position.
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_EQ(stick->Vertical(), 0.f);
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(50, 0));
}

}  // namespace
}  // namespace eng::test
