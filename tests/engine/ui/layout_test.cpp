// Anchored layout through nested rectangles, hit testing of the result, and
// canvas scaling to the screen.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "ui/image.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

// One row of the layout table. The child's edges are the parent's anchor points moved by offsets
// that come from position, size and pivot. In the first row the x offsets are -10 - 0.5 * -40 = 10
// and -10 + 0.5 * -40 = -30, so a parent spanning 24..1224 puts the child at 34..1194.
struct LayoutCase {
    const char* name;
    // The parent, under the canvas.
    glm::vec2 pAnchorMin, pAnchorMax, pPivot, pPos, pSize;
    // Both carry down to the child. In the rotated row the child sits 100 to the right of the
    // parent's centre (624, 1344); 90 degrees about z turns that into 100 up, so its centre lands
    // on (624, 1444).
    float pScale, pRotationDeg;
    // The child, under the parent.
    glm::vec2 cAnchorMin, cAnchorMax, cPivot, cPos, cSize;
    // Expected screen box of the child (axis-aligned bounds of its corners).
    glm::vec2 min, max;
};

// Canvas 1248x2688 at scale 1.
const LayoutCase kLayoutCases[] = {
    {"stretch in stretch",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-48, -88},
     1,
     0,
     // parent: 24..1224 x 44..2644; child: offsets 10,20 / -30,-40
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-10, -10},
     {-40, -60},
     {34, 64},
     {1194, 2604}},
    {"top-right corner, pivot at its corner",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     1,
     0,
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {1138, 2628},
     {1238, 2678}},
    {"bottom-centre of a centred parent",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {100, 0},
     {400, 400},
     1,
     0,
     {0.5f, 0},
     {0.5f, 0},
     {0.5f, 0},
     {0, 10},
     {50, 60},
     {699, 1154},
     {749, 1214}},
    {"lower-left pivot, horizontal stretch",
     {0, 0},
     {0, 0},
     {0, 0},
     {100, 200},
     {300, 100},
     1,
     0,
     {0, 1},
     {1, 1},
     {0, 1},
     {0, 0},
     {-20, 30},
     {100, 270},
     {380, 300}},
    {"scaled parent",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 100},
     2,
     0,
     {0, 0},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {524, 1244},
     {624, 1344}},
    {"rotated parent",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     1,
     90,
     {1, 0.5f},
     {1, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {20, 20},
     {614, 1434},
     {634, 1454}},
};

class LayoutTable : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, ChildLandsWhereItsAnchorsSay) {
    const LayoutCase& c = GetParam();
    // The parent gets no graphic, so the child is the one element a raycast can return here.
    Object* parent =
        Element("parent", nullptr, c.pAnchorMin, c.pAnchorMax, c.pPivot, c.pPos, c.pSize);
    parent->transform().setLocalScale(glm::vec3(c.pScale));
    parent->transform().setLocalEulerAngles({0, 0, c.pRotationDeg});
    Object* child = Element("child", parent, c.cAnchorMin, c.cAnchorMax, c.cPivot, c.cPos, c.cSize);
    child->AddComponent<Image>();
    auto* rt = child->GetComponent<RectTransform>();

    // Rotation changes which corner is the lower left, so the box is the minimum and maximum over
    // the corners rather than corners 0 and 2.
    auto corners = rt->GetScreenCorners();
    glm::vec2 lo = corners[0], hi = corners[0];
    for (auto p : corners) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.x, c.min.x, 1e-3f);
    EXPECT_NEAR(lo.y, c.min.y, 1e-3f);
    EXPECT_NEAR(hi.x, c.max.x, 1e-3f);
    EXPECT_NEAR(hi.y, c.max.y, 1e-3f);

    // The smallest box in the table is 20 by 20, so one pixel in from the lower left is inside for
    // each row.
    glm::vec2 inside = c.min + glm::vec2(1), outside = c.max + glm::vec2(1);
    EXPECT_TRUE(rt->ContainsScreenPoint(inside));
    EXPECT_FALSE(rt->ContainsScreenPoint(outside));
    EXPECT_EQ(ui->Raycast(inside), child);
    EXPECT_NE(ui->Raycast(outside), child);
}

INSTANTIATE_TEST_SUITE_P(Anchors, LayoutTable, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a parameter
                             // name and needs the names to be unique, so a new row must still
                             // differ from the others after this replacement.
                             std::string n = info.param.name;
                             // The cast below matters because isalnum is undefined for negative
                             // char values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The pivot is off centre and different on each axis, so an edge setter has to weigh position
// against size by the pivot to leave the opposite edge alone.
TEST_F(UiFixture, OffsetsMoveTheEdgesAndKeepTheOthers) {
    Object* o = Element("o", nullptr, {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    auto* rt = o->GetComponent<RectTransform>();
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
    // Corner 0 is the lower left and corner 2 the upper right. With the anchors on the canvas
    // edges the offsets are plain insets: 10 and 1218 in x, 20 and 2648 in y.
    auto c = rt->GetWorldCorners();
    EXPECT_NEAR(c[0].x, 10, 1e-3f);
    EXPECT_NEAR(c[0].y, 20, 1e-3f);
    EXPECT_NEAR(c[2].x, 1248 - 30, 1e-3f);
    EXPECT_NEAR(c[2].y, 2688 - 40, 1e-3f);
}

// The blend between the two ratios is geometric. Half the width at full height gives sqrt(0.5 *
// 1), and double width at half height gives sqrt(2 * 0.5) = 1, where an arithmetic mean would give
// 1.25.
TEST(CanvasScale, MatchesWidthHeightOrBoth) {
    const glm::vec2 ref(1248, 2688);
    struct Row {
        glm::vec2 screen;
        float match, scale;
    } rows[] = {
        {{1248, 2688}, 0.5f, 1},
        {{624, 1344}, 0.5f, 0.5f},
        {{624, 2688}, 0.f, 0.5f},  // follows the width
        {{624, 2688}, 1.f, 1.f},   // follows the height
        {{624, 2688}, 0.5f, std::sqrt(0.5f)},
        {{2496, 1344}, 0.5f, 1.f},  // twice as wide, half as tall
    };
    for (auto& r : rows) EXPECT_NEAR(Canvas::ScaleFor(r.screen, ref, r.match), r.scale, 1e-5f);
}

TEST_F(UiFixture, CanvasFollowsTheScreenSize) {
    Object* corner = Element("corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-24, -24}, {200, 100});
    auto* rt = corner->GetComponent<RectTransform>();
    // Both screens keep the reference aspect, so width and height ask for the same scale whatever
    // the match setting. No frame runs after the resize: the canvas has to answer from the current
    // input size.
    for (glm::ivec2 screen : {glm::ivec2(1248, 2688), glm::ivec2(312, 672)}) {
        input->screenWidth = screen.x;
        input->screenHeight = screen.y;
        float s = float(screen.x) / 1248.f;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), s);
        EXPECT_NEAR(canvas->size().x, 1248, 1e-2f);
        auto c = rt->GetScreenCorners();
        // Top-right stays pinned 24 reference pixels in from the corner, at the screen's scale.
        EXPECT_NEAR(c[2].x, float(screen.x) - 24 * s, 1e-3f);
        // At 312x672 the scale is 0.25, so the corner lies 6 pixels in, at (306, 666), and the
        // 200-wide element covers 50 pixels.
        EXPECT_NEAR(c[2].y, float(screen.y) - 24 * s, 1e-3f);
        EXPECT_NEAR(c[2].x - c[0].x, 200 * s, 1e-3f);
    }
}

}  // namespace
}  // namespace eng::test
