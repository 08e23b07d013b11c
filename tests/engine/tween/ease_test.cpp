// Eases against the classic Penner equations, worked out independently
// (b = 0, c = 1, d = 1) at t = 0, 0.2, 0.5, 0.7 and 1.
#include <gtest/gtest.h>

#include <array>

#include "tween/ease.h"

using eng::Ease;

namespace {

// expected[i] is the eased value at kTimes[i], so both arrays must keep the same length and order.
struct EaseRow {
    Ease ease;
    std::array<float, 5> expected;
};

// 0.2 and 0.7 fall on different sides of the midpoint, so each half of an InOut ease is sampled
// away from its ends and its join at 0.5.
constexpr std::array<float, 5> kTimes{0.f, 0.2f, 0.5f, 0.7f, 1.f};

// InQuad at 0.7 is 0.7 * 0.7 = 0.49, and OutQuad mirrors it: 1 - 0.3 * 0.3 = 0.91. InOutQuad at
// 0.2 is 2 * 0.04 = 0.08. Back and Elastic rows leave the range 0 to 1 on purpose, so results
// between the ends must not be clamped. The Expo ends are exact: 2^(10 * (t - 1)) alone would give
// about 0.00098 at t = 0, where the table wants 0.
const EaseRow kRows[] = {
    {Ease::Linear, {0.f, 0.2000000f, 0.5000000f, 0.7000000f, 1.0000000f}},
    {Ease::InSine, {0.f, 0.0489435f, 0.2928932f, 0.5460095f, 1.0000000f}},
    {Ease::OutSine, {0.f, 0.3090170f, 0.7071068f, 0.8910065f, 1.0000000f}},
    {Ease::InOutSine, {0.f, 0.0954915f, 0.5000000f, 0.7938926f, 1.0000000f}},
    {Ease::InQuad, {0.f, 0.0400000f, 0.2500000f, 0.4900000f, 1.0000000f}},
    {Ease::OutQuad, {0.f, 0.3600000f, 0.7500000f, 0.9100000f, 1.0000000f}},
    {Ease::InOutQuad, {0.f, 0.0800000f, 0.5000000f, 0.8200000f, 1.0000000f}},
    {Ease::InCubic, {0.f, 0.0080000f, 0.1250000f, 0.3430000f, 1.0000000f}},
    {Ease::OutCubic, {0.f, 0.4880000f, 0.8750000f, 0.9730000f, 1.0000000f}},
    {Ease::InOutCubic, {0.f, 0.0320000f, 0.5000000f, 0.8920000f, 1.0000000f}},
    {Ease::InQuart, {0.f, 0.0016000f, 0.0625000f, 0.2401000f, 1.0000000f}},
    {Ease::OutQuart, {0.f, 0.5904000f, 0.9375000f, 0.9919000f, 1.0000000f}},
    {Ease::InOutQuart, {0.f, 0.0128000f, 0.5000000f, 0.9352000f, 1.0000000f}},
    {Ease::InQuint, {0.f, 0.0003200f, 0.0312500f, 0.1680700f, 1.0000000f}},
    {Ease::OutQuint, {0.f, 0.6723200f, 0.9687500f, 0.9975700f, 1.0000000f}},
    {Ease::InOutQuint, {0.f, 0.0051200f, 0.5000000f, 0.9611200f, 1.0000000f}},
    {Ease::InExpo, {0.f, 0.0039062f, 0.0312500f, 0.1250000f, 1.0000000f}},
    {Ease::OutExpo, {0.f, 0.7500000f, 0.9687500f, 0.9921875f, 1.0000000f}},
    {Ease::InOutExpo, {0.f, 0.0078125f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {Ease::InCirc, {0.f, 0.0202041f, 0.1339746f, 0.2858572f, 1.0000000f}},
    {Ease::OutCirc, {0.f, 0.6000000f, 0.8660254f, 0.9539392f, 1.0000000f}},
    {Ease::InOutCirc, {0.f, 0.0417424f, 0.5000000f, 0.9000000f, 1.0000000f}},
    {Ease::InBack, {0.f, -0.0464506f, -0.0876975f, 0.0928677f, 1.0000000f}},
    {Ease::OutBack, {0.f, 0.7058022f, 1.0876975f, 1.0801995f, 1.0000000f}},
    {Ease::InOutBack, {0.f, -0.0925557f, 0.5000000f, 1.0788335f, 1.0000000f}},
    {Ease::InElastic, {0.f, -0.0019531f, -0.0156250f, 0.1250000f, 1.0000000f}},
    {Ease::OutElastic, {0.f, 1.1250000f, 1.0156250f, 1.0039062f, 1.0000000f}},
    {Ease::InOutElastic, {0.f, -0.0039062f, 0.5000000f, 0.9760611f, 1.0000000f}},
    {Ease::InBounce, {0.f, 0.0600000f, 0.2343750f, 0.3193750f, 1.0000000f}},
    {Ease::OutBounce, {0.f, 0.3025000f, 0.7656250f, 0.9306250f, 1.0000000f}},
    {Ease::InOutBounce, {0.f, 0.1137500f, 0.5000000f, 0.9550000f, 1.0000000f}},
};

}  // namespace

// Checks each ease at all five times. The tolerance leaves room for float arithmetic and for the
// seven decimals in the table; the message names the ease and time that failed.
TEST(Ease, MatchesThePennerEquations) {
    for (const auto& row : kRows)
        for (size_t i = 0; i < kTimes.size(); ++i)
            EXPECT_NEAR(eng::Evaluate(row.ease, kTimes[i]), row.expected[i], 2e-5f)
                << eng::EaseName(row.ease) << " at t=" << kTimes[i];
}

TEST(Ease, ProgressOutsideTheRangeIsClamped) {
    for (const auto& row : kRows) {
        EXPECT_NEAR(eng::Evaluate(row.ease, -0.5f), 0.f, 1e-6f) << eng::EaseName(row.ease);
        EXPECT_NEAR(eng::Evaluate(row.ease, 1.5f), 1.f, 1e-6f) << eng::EaseName(row.ease);
    }
}
