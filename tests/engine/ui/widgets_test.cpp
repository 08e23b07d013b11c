// Slider values from pointer drags; the on-screen stick's dead zone, range,
// axis options, snapping, floating mode and release on disable.
#include <vector>

#include "ui/image.h"
#include "ui/joystick.h"
#include "ui/slider.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Records each reported value in order, so a test can see repeated notifications as well as
// missing ones.
class SliderTest : public UiFixture {
  protected:
    SliderTest() {
        Object* o = Box("slider", {624, 400}, {1000, 40});  // x from 124 to 1124
        o->AddComponent<Image>();
        slider = o->AddComponent<Slider>();
        slider->fillRect = RefOf(Element("fill", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                                     ->GetComponent<RectTransform>());
        // The handle's two x anchors coincide, so its width stays 30 and the slider moves it by
        // setting both anchors to the same fraction.
        slider->handleRect =
            RefOf(Element("handle", o, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {30, 0})
                      ->GetComponent<RectTransform>());
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // Turns a fraction of the track into a screen point at the slider's mid height: 0.27 becomes x
    // 394.
    static glm::vec2 At(float fraction) { return {124 + 1000 * fraction, 400}; }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, PressAndDragSetTheValue) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // The press alone sets the value, before any drag: 0.27 of 10 is 2.7, which rounds to 3.
    Down(At(0.27f));
    EXPECT_EQ(slider->value(), 3);
    MoveTo(At(0.8f));
    EXPECT_EQ(slider->value(), 8);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.8f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 0.8f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMax.x, 0.8f);
    MoveTo(At(0.81f));    // rounds to the same whole number: no event
    MoveTo({2000, 900});  // past the end, off the slider: still dragging it
    EXPECT_EQ(slider->value(), 10);
    Up({2000, 900});
    // Moving to 0.81 gives 8.1, which is still 8 and adds no entry. The point past the end is
    // clamped to 10, and the release there adds nothing.
    EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
}

TEST_F(SliderTest, DirectionAndInteractable) {
    // The value is measured from the right edge, so a press a quarter along gives 0.75, and the
    // fill covers the track from 0.25 to 1.
    slider->direction = SliderDirection::RightToLeft;
    Down(At(0.25f));
    Up(At(0.25f));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(slider->fillRect->anchorMin.x, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.f);

    // Only pointer input is blocked. Setting the value from code, as below, still works and is
    // clamped to the default upper limit of 1.
    slider->interactable = false;
    Down(At(0.9f));
    Up(At(0.9f));
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    slider->setValue(7);  // clamped to the range
    EXPECT_EQ(slider->value(), 1.f);
}

struct StickCase {
    const char* name;
    float deadZone;
    JoystickAxis axis;
    bool snap;
    // Scales only how far the handle travels, not the direction: at 0.5 the direction stays (0.6,
    // 0.8) while the handle stops at (30, 40).
    float handleRange;
    glm::vec2 offset;     // from the centre, reference pixels (radius 100)
    glm::vec2 direction;  // expected
    glm::vec2 handle;     // expected handle position
};

// An offset divided by the radius gives the raw direction, cut to length 1: (300, 400) becomes (3,
// 4), then (0.6, 0.8). Inside the dead zone, 0.15 against 0.2, it is zero; past it, 0.5 is kept
// without rescaling. Snapping changes the reported direction only, so the handle stays at the
// finger's offset.
const StickCase kStickCases[] = {
    {"inside_dead_zone", 0.2f, JoystickAxis::Both, false, 1, {15, 0}, {0, 0}, {0, 0}},
    {"past_dead_zone", 0.2f, JoystickAxis::Both, false, 1, {50, 0}, {0.5f, 0}, {50, 0}},
    {"clamped_to_range", 0, JoystickAxis::Both, false, 1, {300, 400}, {0.6f, 0.8f}, {60, 80}},
    {"half_handle_range", 0, JoystickAxis::Both, false, 0.5f, {300, 400}, {0.6f, 0.8f}, {30, 40}},
    {"horizontal_only", 0, JoystickAxis::Horizontal, false, 1, {50, 80}, {0.5f, 0}, {50, 0}},
    {"vertical_only", 0, JoystickAxis::Vertical, false, 1, {50, 80}, {0, 0.8f}, {0, 80}},
    {"snapped_near_axis", 0, JoystickAxis::Both, true, 1, {80, 20}, {1, 0}, {80, 20}},
    {"snapped_diagonal", 0, JoystickAxis::Both, true, 1, {-60, 50}, {-1, 1}, {-60, 50}},
};

class StickTest : public UiFixture {
  protected:
    StickTest() {
        stickObject = Box("stick", center, {200, 200});
        stickObject->AddComponent<Image>();
        stick = stickObject->AddComponent<Joystick>();
        stick->handle = RefOf(Element("handle", stickObject, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0, 0}, {80, 80})
                                  ->GetComponent<RectTransform>());
        // The listener is on the service, not on one stick, so it hears about each stick in the
        // world; lastDragged tells which one it was.
        ui->onJoystickDrag.AddListener([this](Joystick& j) {
            lastDragged = &j;
            ++drags;
        });
    }
    // Initialized before the constructor body, which uses it to place the stick.
    const glm::vec2 center{300, 300};
    Object* stickObject = nullptr;
    Joystick* stick = nullptr;
    int drags = 0;
    Joystick* lastDragged = nullptr;
};

class StickTable : public StickTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTable, DirectionAndHandle) {
    const StickCase& c = GetParam();
    stick->deadZone = c.deadZone;
    stick->axisOptions = c.axis;
    stick->snapX = stick->snapY = c.snap;
    stick->handleRange = c.handleRange;
    // Pressing the exact centre gives a zero offset, so the move that follows is the only source
    // of direction.
    Down(center);
    MoveTo(center + c.offset);
    EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-4f);
    EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-4f);
    EXPECT_NEAR(stick->Horizontal(), c.direction.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), c.direction.y, 1e-4f);
    EXPECT_NEAR(stick->handle->anchoredPosition.x, c.handle.x, 1e-3f);
    EXPECT_NEAR(stick->handle->anchoredPosition.y, c.handle.y, 1e-3f);
    // One move gives one notification and the press gives none. The row inside the dead zone is
    // counted too, although its direction is zero.
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(lastDragged, stick);
    Up(center + c.offset);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0));
}

INSTANTIATE_TEST_SUITE_P(Cases, StickTable, ::testing::ValuesIn(kStickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickTest, DisablingReleasesAndDropsThePointer) {
    Down(center);
    MoveTo(center + glm::vec2(50, 0));
    ASSERT_TRUE(stick->pressed());
    // Done in the middle of a drag, with no frame before the checks: the stick has to let go and
    // recentre at once.
    stick->setEnabled(false);
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0));

    // Enabled again under the same finger: it waits for a new press.
    stick->setEnabled(true);
    MoveTo(center + glm::vec2(80, 0));
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    // Ends the old pointer, so the next press with the same id is a new one.
    Up(center + glm::vec2(80, 0));

    Down(center);
    MoveTo(center + glm::vec2(0, 50));
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
    // Deactivating the object must release the stick just as disabling the component does.
    stickObject->SetActive(false);
    EXPECT_EQ(stick->Direction(), glm::vec2(0));
    EXPECT_FALSE(stick->pressed());
}

TEST_F(StickTest, FloatingAppearsUnderThePress) {
    Object* area = Box("area", {600, 600}, {800, 800});
    // Fully transparent, but it still catches the press that brings up the stick.
    area->AddComponent<Image>()->color.a = 0;
    auto* floating = area->AddComponent<Joystick>();
    floating->mode = JoystickMode::Floating;
    Object* bg = Element("bg", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    bg->AddComponent<Image>();
    floating->background = RefOf(bg->GetComponent<RectTransform>());
    // The background starts active; the stick hides it during this frame, before any press.
    Frame();
    EXPECT_FALSE(bg->activeSelf());

    glm::vec2 press(450, 700);
    Down(press);
    EXPECT_TRUE(bg->activeSelf());
    auto corners = bg->GetComponent<RectTransform>()->GetScreenCorners();
    // The midpoint of two opposite corners is the centre, which must sit under the finger rather
    // than at the area's centre (600, 600).
    glm::vec2 mid = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(mid.x, press.x, 1e-3f);
    EXPECT_NEAR(mid.y, press.y, 1e-3f);
    MoveTo(press + glm::vec2(-50, 0));
    // The radius comes from the 200-wide background, so -50 / 100 is -0.5. Measured against the
    // 800-wide area it would be -0.125.
    EXPECT_NEAR(floating->Horizontal(), -0.5f, 1e-4f);
    EXPECT_EQ(lastDragged, floating);
    Up(press + glm::vec2(-50, 0));
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(floating->Direction(), glm::vec2(0));
}

}  // namespace
}  // namespace eng::test
