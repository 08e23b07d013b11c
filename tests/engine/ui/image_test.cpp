// Image geometry (fills, 9-slice corners, aspect) as it lands in the draw
// list, the generated sprites and pictures loaded from content.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "log/log.h"
#include "ui/image.h"
#include "ui/shape_raster.h"
#include "ui/sprite.h"
#include "ui_fixture.h"

namespace eng::test {
namespace {

float TriangleArea(const DrawList2D& dl) {
    float area = 0;
    for (size_t i = 0; i + 2 < dl.indices.size(); i += 3) {
        glm::vec2 a = dl.vertices[dl.indices[i]].pos, b = dl.vertices[dl.indices[i + 1]].pos,
                  c = dl.vertices[dl.indices[i + 2]].pos;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

class ImageTest : public UiFixture {
  protected:
    // 200 x 100 at (400..600, 300..400): not square, so the mapping shows.
    ImageTest() { image = Box("image", {500, 350}, {200, 100})->AddComponent<Image>(); }
    const DrawList2D& Draw() {
        ui->BuildDrawList();
        return ui->drawList();
    }
    Image* image = nullptr;
};

struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    // The quadrant the quarter sweep covers: sign of x and y from the centre.
    glm::vec2 quadrant;
};

TEST_F(ImageTest, RadialFillCoversItsShareOfTheRectangle) {
    image->fillMethod = FillMethod::Radial360;
    const float full = 200 * 100;
    // Eighths: there the swept share of a rectangle equals the share of the turn.
    for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.625f, 0.75f, 1.f}) {
        image->fillAmount = amount;
        const DrawList2D& dl = Draw();
        if (amount == 0) {
            EXPECT_TRUE(dl.indices.empty());
        }
        EXPECT_NEAR(TriangleArea(dl), full * amount, 1.f) << amount;
    }

    // A quarter from each origin, both ways: the expected quadrant only.
    const RadialCase cases[] = {
        {0, true, 0.25f, {-1, -1}},   // from the bottom, clockwise: bottom-left
        {0, false, 0.25f, {1, -1}},   // from the bottom, counter-clockwise: bottom-right
        {1, true, 0.25f, {1, -1}},    // from the right, clockwise: bottom-right
        {2, true, 0.25f, {1, 1}},     // from the top, clockwise: top-right
        {3, false, 0.25f, {-1, -1}},  // from the left, counter-clockwise: bottom-left
    };
    const glm::vec2 centre(500, 350);
    for (const auto& c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const DrawList2D& dl = Draw();
        EXPECT_NEAR(TriangleArea(dl), full / 4, 1.f);
        for (auto& v : dl.vertices) {
            glm::vec2 d = (v.pos - centre) * c.quadrant;
            EXPECT_GE(d.x, -1e-3f) << c.origin << " " << c.clockwise;
            EXPECT_GE(d.y, -1e-3f) << c.origin << " " << c.clockwise;
        }
    }
}

TEST_F(ImageTest, LinearFillClipsPositionsAndTexture) {
    image->sprite = "star";
    image->fillMethod = FillMethod::Horizontal;
    image->fillAmount = 0.3f;
    image->fillOrigin = 1;  // from the right
    const DrawList2D& dl = Draw();
    ASSERT_EQ(dl.vertices.size(), 4u);
    float minX = 1e9f, minU = 1e9f;
    for (auto& v : dl.vertices) {
        minX = std::min(minX, v.pos.x);
        minU = std::min(minU, v.uv.x);
    }
    EXPECT_NEAR(minX, 600 - 60, 1e-3f);
    EXPECT_NEAR(minU, 0.7f, 1e-4f);
    EXPECT_NEAR(TriangleArea(dl), 60 * 100, 1e-2f);

    image->fillMethod = FillMethod::Vertical;
    image->fillAmount = 0;
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(ImageTest, RoundedCornersKeepTheirRadius) {
    image->sprite = "rounded";
    image->radius = 20;
    const DrawList2D& dl = Draw();
    ASSERT_EQ(dl.vertices.size(), 9u * 4u);
    // The first piece is the lower-left corner: radius by radius.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 4; ++i) {
        lo = glm::min(lo, dl.vertices[size_t(i)].pos);
        hi = glm::max(hi, dl.vertices[size_t(i)].pos);
    }
    EXPECT_NEAR(hi.x - lo.x, 20, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 20, 1e-3f);
    EXPECT_NEAR(TriangleArea(dl), 200 * 100, 1e-1f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInside) {
    image->sprite = "circle";
    image->preserveAspect = true;
    const DrawList2D& dl = Draw();
    ASSERT_EQ(dl.vertices.size(), 4u);
    EXPECT_NEAR(TriangleArea(dl), 100 * 100, 1e-2f);
    EXPECT_NEAR(dl.vertices[0].pos.x, 450, 1e-3f);
}

TEST_F(ImageTest, ColourTintAndGroupAlphaMultiply) {
    image->color = {1, 0.5f, 0.5f, 0.8f};
    image->tint = {0.5f, 1, 1, 1};
    canvasObject->AddComponent<CanvasGroup>()->alpha = 0.5f;
    const DrawList2D& dl = Draw();
    ASSERT_FALSE(dl.vertices.empty());
    glm::vec4 c = dl.vertices[0].color;
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.4f, 1e-5f);
    canvasObject->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST(GeneratedSprites, EveryIconIsAntiAliasedCoverage) {
    for (const char* name :
         {"arrow_up", "arrow_down", "cross", "check", "lock", "star",   "bolt",  "shield",
          "target",   "nut",        "plus",  "pause", "gear", "back",   "comet", "rocket",
          "finger",   "hover",      "burst", "atom",  "beam", "turret", "darts", "spark_ball"}) {
        ShapeBitmap bm = RasterizeIcon(name);
        ASSERT_EQ(bm.width, kShapeSize) << name;
        int solid = 0, clear = 0, edge = 0;
        for (size_t i = 3; i < bm.rgba.size(); i += 4) {
            std::uint8_t a = bm.rgba[i];
            (a == 255 ? solid : a == 0 ? clear : edge)++;
        }
        EXPECT_GT(solid, 500) << name;
        EXPECT_GT(clear, 500) << name;
        EXPECT_GT(edge, 50) << name;
    }
    EXPECT_TRUE(RasterizeIcon("no_such_icon").empty());
}

TEST_F(UiFixture, UnloadableSpritesLogOnceAndDrawPlain) {
    SpriteCache& sprites = ui->sprites();
    EXPECT_EQ(sprites.Get("UI/NoSuchPicture"), nullptr);
    EXPECT_EQ(sprites.Get("UI/NoSuchPicture"), nullptr);
    EXPECT_EQ(world.log().count("image not found"), 1u);
    EXPECT_EQ(sprites.Get("../../etc/passwd"), nullptr);
    EXPECT_EQ(sprites.Get("/etc/passwd"), nullptr);
    EXPECT_EQ(world.log().count("image name rejected"), 2u);
    // Generated ones are made once and shared.
    const Sprite* star = sprites.Get("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(sprites.Get("star"), star);
    EXPECT_NE(sprites.Ring(0.2f), sprites.Ring(0.5f));
}

// Stands in for the renderer: its presence in the frame is what counts.
struct FakeRenderer : System {
    void Run(Stage, World&) override {}
};

// The frame fills the list only when something draws it: a renderer in the
// frame, or a tool that asked for it.
TEST_F(ImageTest, FrameFillsTheDrawListOnlyForARenderer) {
    Frame();
    EXPECT_TRUE(ui->drawList().indices.empty()) << "headless frame";
    ui->alwaysBuildDrawList = true;
    Frame();
    EXPECT_FALSE(ui->drawList().indices.empty()) << "asked for";
    ui->alwaysBuildDrawList = false;
    ui->drawList().Clear();
    FakeRenderer renderer;
    world.AddSystem(SystemKind::Renderer, &renderer);
    Frame();
    world.RemoveSystem(&renderer);
    EXPECT_FALSE(ui->drawList().indices.empty()) << "with a renderer";
    // A group's alpha still reaches the graphic below it (found by kind, not by cast).
    image->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().indices.empty()) << "hidden by its group";
}

TEST(ContentSprites, PngLoadsWithItsPixelsAndAspect) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ui_sprite_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "UI");
    // 2 x 1: red then half-transparent blue.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 128};
    ASSERT_TRUE(stbi_write_png((dir / "UI" / "Pair.png").string().c_str(), 2, 1, 4, px, 8));

    Log log;
    log.setEcho(false);
    log.setCapture(true);
    TextureStore store;
    SpriteCache cache(store, log, dir);
    const Sprite* s = cache.Get("UI/Pair");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelSize, glm::vec2(2, 1));
    ASSERT_EQ(s->texture->channels, 4);
    EXPECT_EQ(s->texture->pixels, std::vector<std::uint8_t>(std::begin(px), std::end(px)));
    EXPECT_TRUE(log.captured().empty());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
