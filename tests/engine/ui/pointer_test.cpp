// Pointer routing: which element a press reaches, where drags and releases
// go, clicks against drags, and what does not receive.
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/image.h"
#include "ui/pointer_events.h"
#include "ui/swipe_area.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// Writes down every pointer event it receives.
class Recorder : public Component, public IPointerHandler {
    ENG_TYPE(Recorder, Component)
  public:
    // Tests compare the whole list, so an extra, missing or reordered event fails them.
    std::vector<std::string> log;
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

using Events = std::vector<std::string>;

// Adds an Image to each box, which gives the pointer something to hit; a box without a graphic
// would not show up in these raycasts.
class Routing : public UiFixture {
  protected:
    Object* Target(const std::string& name, glm::vec2 center, glm::vec2 size,
                   Object* parent = nullptr) {
        Object* o = Box(name, center, size, parent);
        o->AddComponent<Image>();
        return o;
    }
};

// In canvas pixels a spans x 400..600, aChild 475..525 and b 500..700. So 450 touches only a, 480
// touches a and its child but not b, and 560 touches a and b but not the child.
TEST_F(Routing, TopMostIsTheLaterSiblingThenTheDeeperChild) {
    Object* a = Target("a", {500, 500}, {200, 200});
    Object* aChild = Target("aChild", {100, 100}, {50, 50}, a);  // a's centre, in a's space
    Object* b = Target("b", {600, 500}, {200, 200});
    EXPECT_EQ(ui->Raycast({450, 500}), a);
    EXPECT_EQ(ui->Raycast({480, 500}), aChild);
    EXPECT_EQ(ui->Raycast({560, 500}), b);  // over a too, but b is drawn later
    // Results run from front to back, so the covered element comes second.
    auto all = ui->RaycastAll({560, 500});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], a);

    // A canvas with a higher sort order is on top, whatever its creation order.
    Object* overlay = world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortOrder = 5;
    Object* cover = Element("cover", overlay, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    cover->AddComponent<Image>();
    // The overlay was created later, yet it loses while its order is 5 against 10. The raycasts
    // follow each change with no frame in between, so the order is read at query time.
    canvas->sortOrder = 10;
    EXPECT_EQ(ui->Raycast({560, 500}), b);
    canvas->sortOrder = 0;
    EXPECT_EQ(ui->Raycast({560, 500}), cover);
}

TEST_F(Routing, WhatIsNotHit) {
    Object* below = Target("below", {500, 500}, {200, 200});
    Object* above = Target("above", {500, 500}, {200, 200});
    // Each call first checks that the top element is hit, which also proves that the previous
    // call's undo took effect. Both boxes cover the same area, so once the top one stops
    // receiving, the one below must be returned.
    auto hitAboveUnless = [&](auto&& change, auto&& undo) {
        EXPECT_EQ(ui->Raycast({500, 500}), above);
        change();
        EXPECT_EQ(ui->Raycast({500, 500}), below);
        undo();
    };
    auto* img = above->GetComponent<Image>();
    hitAboveUnless([&] { img->raycastTarget = false; }, [&] { img->raycastTarget = true; });
    hitAboveUnless([&] { img->setEnabled(false); }, [&] { img->setEnabled(true); });
    hitAboveUnless([&] { above->SetActive(false); }, [&] { above->SetActive(true); });
    // Added only now, so the earlier checks run without a group on the element.
    auto* group = above->AddComponent<CanvasGroup>();
    hitAboveUnless([&] { group->blocksRaycasts = false; }, [&] { group->blocksRaycasts = true; });
    // Invisible but present still catches pointers.
    img->color.a = 0;
    EXPECT_EQ(ui->Raycast({500, 500}), above);
}

// The press fixes the receiver until release. The first move crosses the gap between the boxes and
// yields both "begin" and "drag"; the second yields only "drag". On release "up" comes before
// "end", and a drag leaves no click.
TEST_F(Routing, PressDragAndReleaseGoToThePressedElement) {
    Object* a = Target("a", {300, 300}, {200, 200});
    Object* b = Target("b", {700, 300}, {200, 200});
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    Down({300, 300});
    MoveTo({500, 300});
    MoveTo({700, 300});  // now over b
    Up({700, 300});
    EXPECT_EQ(ra->log, (Events{"down", "begin", "drag", "drag", "up", "end"}));
    EXPECT_TRUE(rb->log.empty());
}

TEST_F(Routing, EventsBubbleToTheNearestHandler) {
    Object* panel = Target("panel", {300, 300}, {200, 200});
    auto* rec = panel->AddComponent<Recorder>();
    // The panel's lower left is (200, 200), so the icon's centre is (300, 300). The icon is hit
    // but has no handler, so the events climb to its parent.
    Object* icon = Target("icon", {100, 100}, {40, 40}, panel);
    EXPECT_EQ(ui->Raycast({300, 300}), icon);
    Down({300, 300});
    Up({300, 300});
    EXPECT_EQ(rec->log, (Events{"down", "up", "click"}));
}

TEST_F(Routing, DownAndUpInOneFrameStillClick) {
    auto* rec = Target("a", {300, 300}, {200, 200})->AddComponent<Recorder>();
    // Both events are queued before the single frame, so the press must not be lost because the
    // pointer is already up when the frame reads it. The id is not 0, so nothing may assume the
    // first pointer.
    input->PointerDown(3, {300, 300});
    input->PointerUp(3, {300, 300});
    Frame();
    EXPECT_EQ(rec->log, (Events{"down", "up", "click"}));
}

class ButtonRouting : public Routing {
  protected:
    // The member initializers below run before this body, so button is set after its nullptr
    // default and the counters start at zero.
    ButtonRouting() {
        button = Target("button", {400, 400}, {200, 100})->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        button->onPointerDown.AddListener([this] { ++downs; });
        button->onPointerUp.AddListener([this] { ++ups; });
    }
    Button* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(ButtonRouting, ClickWhenReleasedOverItWithoutDragging) {
    Down({400, 400});
    EXPECT_TRUE(button->pressed());
    MoveTo({405, 402});  // within the drag threshold
    Up({405, 402});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonRouting, NoClickAfterADragOrAReleaseElsewhere) {
    Down({400, 400});
    // The button spans x 300..500, so 460 is still on it: the drag alone is what cancels the
    // click.
    MoveTo({460, 400});  // a drag, still over the button
    Up({460, 400});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);

    Down({400, 400});
    // The release is at y 800 with no separate move before it. The click is lost because the
    // pointer is off the button, while onPointerUp still fires, since releases go to the pressed
    // element.
    input->PointerUp(0, {400, 800});  // released away in one step
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 2);
}

TEST_F(ButtonRouting, NotInteractableMeansNoClick) {
    auto tap = [&] {
        Down({400, 400});
        Up({400, 400});
    };
    button->interactable = false;
    tap();
    EXPECT_EQ(clicks, 0);
    // Press and release still reach hold-to-act listeners.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    button->interactable = true;
    // The group sits on the canvas, not on the button, so this checks that an ancestor's setting
    // blocks clicks even though the button's own flag is on.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    tap();
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    tap();
    EXPECT_EQ(clicks, 1);

    // Disabling the component is stronger than clearing interactable: downs stays at the 3 from
    // the earlier taps, so not even the press arrives.
    button->setEnabled(false);
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 3);
}

TEST_F(ButtonRouting, TintFollowsTheState) {
    Graphic* g = button->graphic();
    Down({400, 400});
    // The tint moves over time, so the frames must add up to more than the fade: ten of them make
    // about 0.17 seconds.
    for (int i = 0; i < 10; ++i) Frame();  // past the fade
    EXPECT_EQ(g->tint, button->pressedColor);
    Up({400, 400});
    // No pointer event follows this change; the button has to notice it during the frames below.
    button->interactable = false;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(g->tint, button->disabledColor);
}

TEST_F(Routing, PointerOverUi) {
    Target("a", {300, 300}, {200, 200});
    EXPECT_FALSE(ui->IsPointerOverUi(0));  // no pointer at all
    // No frame runs before the queries, so they work from the pointers' current positions. The
    // second pointer is down over empty canvas, which must not count.
    input->PointerDown(0, {300, 300});
    input->PointerDown(1, {900, 900});
    EXPECT_TRUE(ui->IsPointerOverUi(0));
    EXPECT_FALSE(ui->IsPointerOverUi(1));
}

TEST_F(Routing, SwipeAreaFollowsTheFirstFingerUnderTheControls) {
    // Half-size screen: one screen pixel is two reference pixels.
    input->screenWidth = 624;
    input->screenHeight = 1344;
    // Created before the button, so the button is the later sibling and wins where they overlap.
    // It spans 100..300 in reference pixels, which is 50..150 on this screen, so the press at
    // (100, 100) hits its centre.
    Object* area = Element("swipe", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* swipe = area->AddComponent<SwipeArea>();
    auto* button = Target("button", {200, 200}, {200, 200})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Down({300, 600}, 1);
    EXPECT_TRUE(swipe->pressed());
    EXPECT_EQ(swipe->pointerId(), 1);
    Down({400, 600}, 2);  // a second finger on the area is ignored
    EXPECT_EQ(swipe->pointerId(), 1);

    // Both fingers move in the same frame. Only the first finger's (10, 5) may show up, doubled to
    // (20, 10) in reference pixels; adding the second finger's (50, 50) would change the result.
    input->PointerMove(1, {310, 605});
    input->PointerMove(2, {450, 650});
    Frame();
    EXPECT_EQ(swipe->dragDelta(), glm::vec2(20, 10));
    EXPECT_EQ(swipe->dragDeltaScreen(), glm::vec2(10, 5));
    Frame();
    EXPECT_EQ(swipe->dragDelta(), glm::vec2(0));  // per frame

    // A control on top takes its own presses.
    Down({100, 100}, 3);
    Up({100, 100}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(swipe->pointerId(), 1);

    // Finger 2 is still down here but does not take over: the area stays unpressed until a new
    // press arrives.
    Up({310, 605}, 1);
    EXPECT_FALSE(swipe->pressed());
    Down({300, 600}, 4);
    EXPECT_EQ(swipe->pointerId(), 4);
}

}  // namespace
}  // namespace eng::test
