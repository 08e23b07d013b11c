// Lock mode: the lock button, the lock camera, the "locked" mark, the
// brackets, and the ways lock mode ends.
#include <algorithm>

#include "fire_world.h"
#include "ui/image.h"
#include "ui/rect_transform.h"

namespace fire_test {
namespace {

// Drives lock mode through the HUD's click event and raw input, then checks the manager, the lock
// camera, the mark and the brackets as the player would see them. Tests place targets by viewport
// coordinates and step frames so that they register before the lock is pressed. From there the
// manager holds the target, and the indicator follows it, or the preview while a finger is down.
// Tests that loop over rows share one world, so each row has to undo what it did.
class LockMode : public FireWorld {
  protected:
    eng::Object& LockButton() const { return buttons->bLock->gameObject(); }
    // The mark is looked up as the button's second child, so reordering the children in the HUD
    // content breaks this.
    bool LockedMark() const { return LockButton().child(1)->activeSelf(); }
    void PressLock() { buttons->RaiseClick(HudButton::Lock); }

    // The brackets must be the indicator's first two children; BracketsShown and BracketColor rely
    // on the same order.
    eng::Object* Bracket(int i) const { return indicator->gameObject().child(size_t(i)); }
    bool BracketsShown() const { return Bracket(0)->activeSelf() && Bracket(1)->activeSelf(); }
    glm::vec4 BracketColor(int i) const { return Bracket(i)->GetComponent<eng::Image>()->color; }

    // Checks the three signs of lock mode together, so that an exit which clears the flag but
    // leaves the camera or the mark on still fails. The text names the case in the failure
    // message.
    void ExpectOff(const char* why) {
        EXPECT_FALSE(lockManager->isLockMode()) << why;
        EXPECT_FALSE(lockVCam->gameObject().activeSelf()) << why;
        EXPECT_FALSE(LockedMark()) << why;
    }
};

TEST_F(LockMode, KeepsTheTargetInViewUntilItIsLost) {
    EXPECT_FALSE(LockButton().activeSelf());  // hidden until something can be locked
    EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
    Target("B", AtViewport(0.8f, 0.7f, 10));
    // Half a second is 25 frames: enough to register both targets, show the button and finish its
    // growth to full scale.
    Seconds(0.5f);
    EXPECT_TRUE(LockButton().activeSelf());
    EXPECT_EQ(LockButton().transform().localScale(), glm::vec3(1));

    PressLock();
    EXPECT_TRUE(lockManager->isLockMode());
    // A is at the exact centre and scores 0; B is off by 0.3 and 0.2 and scores 0.13, so A is
    // taken.
    EXPECT_EQ(lockManager->target(), a);
    EXPECT_TRUE(lockVCam->gameObject().activeSelf());
    EXPECT_TRUE(LockedMark());
    EXPECT_TRUE(BracketsShown());

    Seconds(1);  // five refreshes later
    EXPECT_TRUE(lockManager->isLockMode());
    EXPECT_EQ(lockManager->target(), a);
    EXPECT_EQ(indicator->target.get(), a);
    EXPECT_EQ(BracketColor(0), glm::vec4(1));
    EXPECT_EQ(indicator->transform().localScale(), glm::vec3(1));
    // The brackets sit on the target's screen point.
    const glm::vec2 aimed = glm::vec2(camera->WorldToScreenPoint(a->AimAnchor()->position()));
    // The indicator's local origin is converted to screen pixels, the space WorldToScreenPoint
    // answers in, so the two points can be compared directly.
    auto* rt = indicator->gameObject().GetComponent<eng::RectTransform>();
    const glm::vec2 placed = rt->LocalToScreen(glm::vec2(0));
    EXPECT_NEAR(placed.x, aimed.x, 0.5f);
    EXPECT_NEAR(placed.y, aimed.y, 0.5f);

    world.Destroy(&a->gameObject());
    Frames(2);  // gone at the end of the first, noticed by the second
    ExpectOff("target destroyed");
    EXPECT_FALSE(BracketsShown());
}

TEST_F(LockMode, EndsOnInteractionOnASecondPressOrWhenAnyTargetLeaves) {
    // Interaction through the player's own controls: the F key, the pad's
    // North button, and a finger on the interact button once it shows.
    enum class Way { KeyF, PadNorth, InteractButton, PressAgain, OtherTargetRemoved };
    struct Row {
        Way way;
        const char* why;
    };
    const Row rows[] = {{Way::KeyF, "F key"},
                        {Way::PadNorth, "pad North"},
                        {Way::InteractButton, "interact button"},
                        {Way::PressAgain, "second press"},
                        {Way::OtherTargetRemoved, "another target removed"}};
    // All rows run in one world: each makes its own pair of targets, locks A, leaves by its own
    // way and cleans up.
    for (const Row& r : rows) {
        EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
        EntityTargetableTPS* b = Target("B", AtViewport(0.8f, 0.7f, 10));
        // Targets register on their first frame, so a press before this would find nothing to
        // lock.
        Frames(2);
        PressLock();
        ASSERT_TRUE(lockManager->isLockMode()) << r.why;
        eng::Object& interact = buttons->bInterract->gameObject();
        switch (r.way) {
            case Way::KeyF:
                input->SetKey("F", true);
                break;
            case Way::PadNorth:
                // The pad stays connected for the rows that follow; the cleanup releases just its
                // button.
                input->gamepadConnected = true;
                input->SetPad(eng::PadButton::North, true);
                break;
            case Way::InteractButton: {
                // The button is shown and given a frame before its centre is read, so that the
                // finger lands on a visible element.
                buttons->SetInterract(true);
                Frames(1);
                auto* rt = interact.GetComponent<eng::RectTransform>();
                const glm::vec2 at = rt->LocalToScreen(rt->rect().center());
                input->PointerDown(3, at);
                Frames(1);
                ASSERT_TRUE(lockManager->isLockMode()) << "a finger interacts on release";
                input->PointerUp(3, at);
                break;
            }
            case Way::PressAgain:
                PressLock();
                break;
            case Way::OtherTargetRemoved:
                // B is not the locked target, yet its removal must end the lock on A.
                b->RemovePotentialTarget();
                break;
        }
        // Keys, pad and pointer take effect when a frame reads them, so one step comes before the
        // check.
        Frames(1);
        ExpectOff(r.why);
        // An input still held here would carry over and could end the next row's lock.
        input->SetKey("F", false);
        input->SetPad(eng::PadButton::North, false);
        buttons->SetInterract(false);
        world.Destroy(&a->gameObject());
        world.Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(LockMode, APressWithNothingInViewLeavesItOff) {
    // Only the depth of -10 rules this target out: its viewport x and y are the exact centre.
    Target("Behind", AtViewport(0.5f, 0.5f, -10));
    Frames(2);
    PressLock();
    ExpectOff("nothing to lock");
    EXPECT_FALSE(BracketsShown());
}

TEST_F(LockMode, ButtonRidesOutATargetBlinkingOutOfViewAndHidesWhenItStaysGone) {
    const glm::vec3 inView = AtViewport(0.5f, 0.5f, 10);
    // The view ends at x = 1, so 1.4 is well past its right edge.
    const glm::vec3 outOfView = AtViewport(1.4f, 0.5f, 10);
    // Read from the manager, so the rows follow the delay when it is tuned.
    const float hold = lockManager->lockButtonHideDelay;
    struct Row {
        const char* why;
        float goneFor;
        bool shrinks;
    } rows[] = {
        {"a blink", 0.05f, false},
        {"just under the hold", hold - 2 * kDt, false},
        {"gone for good", 1.f, true},
    };
    for (const Row& r : rows) {
        EntityTargetableTPS* t = Target("T", inView);
        Seconds(0.5f);
        ASSERT_EQ(LockButton().transform().localScale(), glm::vec3(1)) << r.why;
        float lowest = 1;
        // Steps frame by frame and keeps the smallest scale seen, since a dip that has recovered
        // by the end would otherwise go unnoticed.
        auto watch = [&](float seconds) {
            for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) {
                Frames(1);
                lowest = std::min(lowest, LockButton().transform().localScale().x);
            }
        };
        MoveTarget(t, outOfView);
        watch(r.goneFor);
        MoveTarget(t, inView);
        // The time after the return is watched too: a shrink that began late would show only here.
        watch(0.5f);
        // Compared exactly: a short absence must not start the shrink at all, and a long one must
        // run it down to zero.
        if (r.shrinks)
            EXPECT_EQ(lowest, 0.f) << r.why;
        else
            EXPECT_EQ(lowest, 1.f) << r.why;
        EXPECT_EQ(LockButton().transform().localScale(), glm::vec3(1)) << r.why;
        world.Destroy(&t->gameObject());
        // Covers the hide delay and the whole shrink, so the next row starts with a hidden button.
        Seconds(1);
        EXPECT_EQ(LockButton().transform().localScale(), glm::vec3(0)) << r.why;
    }
}

TEST_F(LockMode, LockingWhileTheButtonShrinksShowsItWhole) {
    EntityTargetableTPS* t = Target("T", AtViewport(0.5f, 0.5f, 10));
    Seconds(0.5f);
    MoveTarget(t, AtViewport(1.4f, 0.5f, 10));
    Seconds(lockManager->lockButtonHideDelay + 0.1f);  // its hide has begun
    // Without a button caught part way through its shrink, the rest of the test would prove
    // nothing.
    ASSERT_LT(LockButton().transform().localScale().x, 1.f);
    MoveTarget(t, AtViewport(0.5f, 0.5f, 10));
    PressLock();  // the lock key acts on a button however small
    ASSERT_TRUE(lockManager->isLockMode());
    Seconds(0.5f);
    EXPECT_EQ(LockButton().transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(LockedMark());
}

TEST_F(LockMode, DraggingPreviewsInGreyAndLiftingLocksThePreview) {
    EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
    EntityTargetableTPS* b = Target("B", AtViewport(0.8f, 0.7f, 10));
    Frames(2);
    PressLock();
    Seconds(0.3f);
    ASSERT_EQ(lockManager->target(), a);

    // On the 624 by 1344 screen this is (312, 806.4). Press and release use the same point and the
    // same pointer number.
    const glm::vec2 spot(0.5f * float(input->screenWidth), 0.6f * float(input->screenHeight));
    input->PointerDown(7, spot);
    Frames(1);
    EXPECT_FALSE(lockVCam->gameObject().activeSelf());  // the orbit camera turns the view
    // The view turns: B is now nearest the centre.
    MoveTarget(a, AtViewport(0.85f, 0.8f, 10));
    // B now scores 0.0004 and A 0.2125, so a refresh has a clear reason to prefer B.
    MoveTarget(b, AtViewport(0.5f, 0.52f, 10));
    Seconds(0.5f);  // across two refreshes
    EXPECT_EQ(lockManager->targetPreview(), b);
    // The indicator follows the preview while the finger is down.
    EXPECT_EQ(indicator->target.get(), b);
    EXPECT_TRUE(BracketsShown());
    EXPECT_EQ(BracketColor(0), LockIndicator::kPreviewColor);
    EXPECT_EQ(BracketColor(1), LockIndicator::kPreviewColor);

    input->PointerUp(7, spot);
    Frames(1);
    EXPECT_TRUE(lockManager->isLockMode());
    EXPECT_EQ(lockManager->target(), b);
    // The colour may take lockDuration to turn from grey to white; the extra 0.1 s is a margin of
    // five frames.
    Seconds(indicator->lockDuration + 0.1f);
    EXPECT_EQ(BracketColor(0), glm::vec4(1));  // locked on
    EXPECT_EQ(indicator->target.get(), b);
}

}  // namespace
}  // namespace fire_test
