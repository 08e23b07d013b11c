// The frame semantics of eng::Input that every backend and script relies on.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// One step of a key's life and what the three queries read after it.
struct KeyStep {
    // Press and Release act in the middle of a frame; EndFrame is the border that clears the
    // edges.
    enum Op { Press, Release, EndFrame } op;
    // The first is a level that lasts while the key is down. The other two are edges that stay
    // readable until the next EndFrame.
    bool held, down, up;
};

// The steps share one Input, so each expectation depends on all steps before it.
struct KeyCase {
    const char* name;
    std::vector<KeyStep> steps;
};

class KeySequence : public ::testing::TestWithParam<KeyCase> {};

// Asks all three queries after each step, so an edge that comes too early or lingers too long is
// pinned to its step number. The last check shows that a key never set reads as not held.
TEST_P(KeySequence, ReadsAsExpectedAfterEveryStep) {
    Input in;
    int i = 0;
    for (const KeyStep& s : GetParam().steps) {
        if (s.op == KeyStep::Press) in.SetKey("Space", true);
        if (s.op == KeyStep::Release) in.SetKey("Space", false);
        if (s.op == KeyStep::EndFrame) in.EndFrame();
        EXPECT_EQ(in.GetKey("Space"), s.held) << "step " << i;
        EXPECT_EQ(in.GetKeyDown("Space"), s.down) << "step " << i;
        EXPECT_EQ(in.GetKeyUp("Space"), s.up) << "step " << i;
        ++i;
    }
    EXPECT_FALSE(in.GetKey("Left Shift"));
}

using S = KeyStep;
// In the tap case the key is no longer held after the release, yet down and up both read true
// until EndFrame, so a press shorter than a frame is not lost. The last two cases show that an
// edge needs a real change of state: setting a key to the state it already has raises none.
INSTANTIATE_TEST_SUITE_P(Input, KeySequence,
                         ::testing::Values(KeyCase{"PressHoldRelease",
                                                   {{S::Press, true, true, false},
                                                    {S::EndFrame, true, false, false},
                                                    {S::EndFrame, true, false, false},
                                                    {S::Release, false, false, true},
                                                    {S::EndFrame, false, false, false}}},
                                           KeyCase{"TapWithinOneFrame",
                                                   {{S::Press, true, true, false},
                                                    {S::Release, false, true, true},
                                                    {S::EndFrame, false, false, false}}},
                                           KeyCase{"RepeatedPressIsNoNewDown",
                                                   {{S::Press, true, true, false},
                                                    {S::EndFrame, true, false, false},
                                                    {S::Press, true, false, false}}},
                                           KeyCase{"ReleaseWithoutPressIsNoUp",
                                                   {{S::Release, false, false, false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two expected values are checked separately, since keys and stick are weighed for each axis
// on its own.
struct AxisCase {
    const char* name;
    std::vector<const char*> keys;
    glm::vec2 stick;
    float expectH, expectV;
};

class AxisFromKeysAndStick : public ::testing::TestWithParam<AxisCase> {};

// Never calls EndFrame: the axes follow the current key and stick state at once.
TEST_P(AxisFromKeysAndStick, Reads) {
    const AxisCase& c = GetParam();
    Input in;
    for (const char* k : c.keys) in.SetKey(k, true);
    in.leftStick = c.stick;
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), c.expectH);
    EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), c.expectV);
}

// With D held and the stick at (-0.5, 0.75), Horizontal is 1 from the key, while Vertical has no
// key and takes 0.75 from the stick. D and Right together give 1, not 2, and a stick of (1.5, -2)
// is cut to (1, -1).
INSTANTIATE_TEST_SUITE_P(
    Input, AxisFromKeysAndStick,
    ::testing::Values(AxisCase{"Nothing", {}, {0, 0}, 0, 0},
                      AxisCase{"WasdRightUp", {"D", "W"}, {0, 0}, 1, 1},
                      AxisCase{"WasdLeftDown", {"A", "S"}, {0, 0}, -1, -1},
                      AxisCase{"ArrowsToo", {"Left", "Up"}, {0, 0}, -1, 1},
                      AxisCase{"OppositeKeysCancel", {"A", "D"}, {0, 0}, 0, 0},
                      AxisCase{"LetterAndArrowSameWay", {"D", "Right"}, {0, 0}, 1, 0},
                      AxisCase{"StickWhenNoKeys", {}, {0.5f, -0.25f}, 0.5f, -0.25f},
                      AxisCase{"KeysWinOverStick", {"D"}, {-0.5f, 0.75f}, 1, 0.75f},
                      AxisCase{"StickClamped", {}, {1.5f, -2.f}, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The set value wins over the held D and outlives EndFrame, unlike key edges. Clearing it uncovers
// the key again, so the axis jumps from 0.25 to 1. A name with no keys behind it can be set as
// well, and one never set reads 0.
TEST(InputAxis, OverrideHoldsUntilCleared) {
    Input in;
    in.SetKey("D", true);
    in.SetAxis("Horizontal", 0.25f);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.25f);
    in.EndFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.25f);
    in.ClearAxis("Horizontal");
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
    in.SetAxis("Custom", -0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis("Custom"), -0.5f);
    EXPECT_FLOAT_EQ(in.GetAxis("Unknown"), 0);
}

// Follows one pointer through four frames. Its delta is the movement since the last EndFrame, or
// since the touch began, and the phase tells what happened in the current frame.
TEST(InputPointers, PhasesAndDeltasAcrossFrames) {
    Input in;
    in.PointerDown(3, {10, 20});
    in.PointerMove(3, {15, 20});  // moved in the frame it began: still Began
    ASSERT_NE(in.pointer(3), nullptr);
    EXPECT_EQ(in.pointer(3)->phase, PointerPhase::Began);
    EXPECT_EQ(in.pointer(3)->delta, glm::vec2(5, 0));

    in.EndFrame();
    EXPECT_EQ(in.pointer(3)->phase, PointerPhase::Stationary);
    EXPECT_EQ(in.pointer(3)->delta, glm::vec2(0, 0));

    // Two moves in one frame add up: from (15, 20) to (22, 30) is (7, 10), not just the (2, 5) of
    // the last move.
    in.PointerMove(3, {20, 25});
    in.PointerMove(3, {22, 30});
    EXPECT_EQ(in.pointer(3)->phase, PointerPhase::Moved);
    EXPECT_EQ(in.pointer(3)->delta, glm::vec2(7, 10));
    EXPECT_EQ(in.pointer(3)->position, glm::vec2(22, 30));

    in.EndFrame();
    // The release carries a position of its own, so it adds the last 3 units to the delta without
    // a move before it.
    in.PointerUp(3, {25, 30});
    EXPECT_EQ(in.pointer(3)->phase, PointerPhase::Ended);
    EXPECT_EQ(in.pointer(3)->delta, glm::vec2(3, 0));

    // An ended pointer stays readable for the rest of its frame, and this call removes it.
    in.EndFrame();
    EXPECT_EQ(in.pointer(3), nullptr);
    EXPECT_TRUE(in.pointers().empty());
}

// Ids are plain keys and need not be close together. The repeated id 0 starts afresh at its new
// place instead of adding an entry, so two pointers remain, not three.
TEST(InputPointers, SecondDownWithSameIdReplacesTheFirst) {
    Input in;
    in.PointerDown(0, {1, 1});
    in.PointerDown(1000, {5, 5});
    in.PointerDown(0, {9, 9});
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointer(0)->position, glm::vec2(9, 9));
    EXPECT_EQ(in.pointer(0)->phase, PointerPhase::Began);
}

// Pad buttons follow the same rules as keys: the level survives EndFrame, the edges do not. Typed
// text belongs to one frame and goes with them.
TEST(InputPad, ButtonEdgesAndTextClearAtEndFrame) {
    Input in;
    in.SetPad(PadButton::South, true);
    in.textInput = "ab";
    EXPECT_TRUE(in.GetPadDown(PadButton::South));
    in.EndFrame();
    EXPECT_TRUE(in.GetPad(PadButton::South));
    EXPECT_FALSE(in.GetPadDown(PadButton::South));
    EXPECT_TRUE(in.textInput.empty());
    in.SetPad(PadButton::South, false);
    EXPECT_TRUE(in.GetPadUp(PadButton::South));
    EXPECT_FALSE(in.GetPad(PadButton::South));
    in.EndFrame();
    EXPECT_FALSE(in.GetPadUp(PadButton::South));
}

}  // namespace
}  // namespace eng
