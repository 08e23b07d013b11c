// Interface motion: scaling shows and hides (interrupted, zero scale),
// fades of images, labels and groups, and the hop onto a moving target.
#include <gtest/gtest.h>

#include <memory>

#include "scene/world.h"
#include "tween/tween_system.h"
#include "ui/bezier_curve.h"
#include "ui/canvas.h"
#include "ui/extension_method_animation.h"
#include "ui/image.h"
#include "ui/rect_transform.h"
#include "ui/text.h"

namespace {

namespace anim = ExtensionMethodAnimation;

class UiMotion : public ::testing::Test {
  protected:
    // Frame counts turn into time through this step: 3 frames are 0.15 s, 6 are 0.30 s and 8 are
    // 0.40 s. The show, hide and fade tests rely on an animation still running at 0.15 s and
    // finished by 0.40 s, so a change here means new counts in them.
    static constexpr float kDt = 0.05f;
    UiMotion() {
        world.log().setEcho(false);
        eng::TweenSystem::Install(world);
        panel = world.CreateObject("Panel");
        panel->AddComponent<eng::RectTransform>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    eng::World world;
    eng::Object* panel = nullptr;
};

TEST_F(UiMotion, ShowGrowsFromNothingToTheNormalScale) {
    // The panel starts inactive, so the check after the call proves that showing activates it.
    panel->SetActive(false);
    int done = 0;
    anim::SetActiveAnimated(*panel, true, {2, 2, 1}, [&] { ++done; });
    EXPECT_TRUE(panel->activeSelf());
    // No frame has run yet: the call itself sets the scale to zero, so the panel can't flash at
    // its old size.
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(0));
    Frames(3);
    const glm::vec3 mid = panel->transform().localScale();
    EXPECT_GT(mid.x, 0);
    EXPECT_LT(mid.x, 2);
    Frames(3);  // 0.30 s
    EXPECT_EQ(done, 0);
    Frames(2);  // 0.40 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(2, 2, 1));
}

TEST_F(UiMotion, AZeroScaleShowsAtTheNormalScale) {
    // A zero target scale falls back to NORMAL_SCALE; taken literally, the panel would be active
    // but have no size.
    anim::SetActiveAnimated(*panel, true, glm::vec3(0));
    Frames(10);
    EXPECT_EQ(panel->transform().localScale(), anim::NORMAL_SCALE);
}

TEST_F(UiMotion, HideShrinksToNothingAndStaysActive) {
    int done = 0;
    anim::SetActiveAnimated(*panel, false, glm::vec3(0), [&] { ++done; });
    Frames(6);
    EXPECT_EQ(done, 0);
    Frames(2);
    EXPECT_EQ(done, 1);
    // Hiding changes the scale and not the active flag, so a caller that wants the object inactive
    // has to do that itself, for instance in the callback.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(0));
}

TEST_F(UiMotion, ShowingDuringAHideRestartsFromNothing) {
    int hidden = 0, shown = 0;
    anim::SetActiveAnimated(*panel, false, glm::vec3(0), [&] { ++hidden; });
    Frames(3);
    // Makes sure the hide is really halfway. At scale zero the check after the next call would
    // pass without any restart.
    ASSERT_GT(panel->transform().localScale().x, 0);
    anim::SetActiveAnimated(*panel, true, glm::vec3(1), [&] { ++shown; });
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(0));
    // Ten frames are 0.50 s, long enough for the hide to have ended too, so a count of zero means
    // cancelled and not merely late.
    Frames(10);
    EXPECT_EQ(hidden, 0);  // the interrupted hide never completes
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->transform().localScale(), glm::vec3(1));
}

TEST_F(UiMotion, FadesKeepTheColourAndLeaveTheObjectAsItIs) {
    auto* image = panel->AddComponent<eng::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0.5f};
    auto* label = world.CreateObject("Label")->AddComponent<eng::Text>();
    label->color = {1, 0, 0, 1};
    auto* group = world.CreateObject("Group")->AddComponent<eng::CanvasGroup>();
    // The three fades take different component types, so each is wrapped in the same pair of calls
    // and runs through one sequence.
    struct Case {
        const char* what;
        std::function<void(bool, std::function<void()>)> fade;
        std::function<float()> alpha;
    };
    const Case cases[] = {
        {"image", [&](bool on, auto cb) { anim::SetActiveFadeImage(*image, on, cb); },
         [&] { return image->color.a; }},
        {"label", [&](bool on, auto cb) { anim::SetActiveFadeTMP(*label, on, cb); },
         [&] { return label->color.a; }},
        {"group", [&](bool on, auto cb) { anim::SetActiveFadeCanvasGroup(*group, on, cb); },
         [&] { return group->alpha; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int done = 0;
        c.fade(true, [&] { ++done; });
        // Showing drops alpha to zero at once. The image began at 0.5 and still ends at 1, so a
        // show aims at full alpha and not at the earlier value.
        EXPECT_EQ(c.alpha(), 0);
        Frames(3);
        EXPECT_GT(c.alpha(), 0);
        EXPECT_LT(c.alpha(), 1);
        Frames(5);
        EXPECT_EQ(c.alpha(), 1);
        EXPECT_EQ(done, 1);
        // A hide halfway, then a show: the show starts again from nothing.
        c.fade(false, [&] { done += 10; });
        // Adding 10 tells the callbacks apart: if the interrupted hide completed after all, done
        // would be 11 and not 1.
        Frames(3);
        EXPECT_LT(c.alpha(), 1);
        // An empty callback is accepted for both directions.
        c.fade(true, nullptr);
        EXPECT_EQ(c.alpha(), 0);
        Frames(8);
        EXPECT_EQ(c.alpha(), 1);
        EXPECT_EQ(done, 1);
        c.fade(false, nullptr);
        Frames(8);
        EXPECT_EQ(c.alpha(), 0);
    }
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(glm::vec3(label->color), glm::vec3(1, 0, 0));
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(UiMotion, JumpInFollowsAMovingTargetAndEndsNearItWithoutSnapping) {
    eng::Object* coin = world.CreateObject("Coin");
    eng::Object* target = world.CreateObject("Target");
    coin->transform().setPosition({0, 0, 0});
    target->transform().setPosition({4, 0, 0});
    // JumpIn only returns the step function; the coin moves when that is called. Here the hop
    // lasts 0.5 s and rises 2 units.
    auto step = anim::JumpIn(coin->transform(), target->transform(), 0.5f, 2, false);
    // The caller drives it; a first call takes the first step at once.
    ASSERT_TRUE(step());
    EXPECT_EQ(coin->transform().position(), glm::vec3(0));
    // This control point comes from the target's first position, (0 + 4) / 2 = 2 in x, and stays
    // fixed. Only the end of the curve follows the target.
    const glm::vec3 h(2, 2, 0);  // halfway in x and z, 2 above the start
    // The time the step has counted: its first call counted no frame.
    float e = 0;
    glm::vec3 last(0);
    // Thirty frames are 1.5 s, three times the hop, so a step that never ended would fail the
    // checks below instead of hanging the test.
    for (int frame = 0; frame < 30; ++frame) {
        world.Frame(kDt);
        target->transform().Translate({0, 0, 0.1f});  // moves between the steps
        const glm::vec3 t = target->transform().position();
        // Leaving before last is updated keeps the final point the coin was really moved to.
        if (!step()) break;
        // With e = 0.05 the curve is at 0.1: x = 2 * 0.1 * 0.9 * 2 + 0.01 * 4 = 0.4 and y = 0.18 *
        // 2 = 0.36.
        last = BezierCurve::QuadraticCurve(glm::vec3(0), h, t, e / 0.5f);
        EXPECT_LT(glm::distance(coin->transform().position(), last), 1e-4f) << frame;
        e += kDt;
    }
    EXPECT_FALSE(coin->activeSelf());
    const glm::vec3 end = coin->transform().position();
    EXPECT_EQ(end, last);
    // The final call hides the coin without moving it, while the target has gone 0.1 further, so a
    // small gap has to remain.
    EXPECT_GT(glm::distance(end, target->transform().position()), 1e-3f);
    EXPECT_LT(glm::distance(end, target->transform().position()), 1.f);
}

TEST_F(UiMotion, JumpInStopsWhenItsObjectIsGone) {
    eng::Object* coin = world.CreateObject("Coin");
    eng::Object* target = world.CreateObject("Target");
    auto step = anim::JumpIn(coin->transform(), target->transform(), 1, 1, true);
    // The coin goes before the first step, so the step has to notice that by itself and report the
    // end.
    world.DestroyImmediate(coin);
    EXPECT_FALSE(step());
}

}  // namespace
