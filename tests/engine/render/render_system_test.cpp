// The renderer on a real GL 3.3 core context (Mesa under Xvfb): what lands
// in the framebuffer where, how many draw calls a scene costs, and the
// screenshot and depth texture read-backs. Skipped without a display.
#include <cstdio>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "camera/camera.h"
#include "gl_context.h"
#include "render/draw2d.h"
#include "render/gl_program.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/outline.h"
#include "render/particle_system.h"
#include "render/render_settings.h"
#include "render/render_system.h"
#include "render/shaders.h"
#include "render/trail_renderer.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/texture_store.h"

namespace eng {
namespace {

constexpr int kW = 320, kH = 240;

struct Rgb {
    int r, g, b;
};

class RenderSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl.ok()) GTEST_SKIP() << "no GL context: " << gl.error();
        world.log().setEcho(false);
        renderer = std::make_unique<RenderSystem>();
        renderer->SetViewport(kW, kH);
        // A camera 5 m in front of the origin, a little above, looking at it.
        view.view = glm::lookAtLH(glm::vec3(0, 1.5f, -5), glm::vec3(0), glm::vec3(0, 1, 0));
        view.projection =
            glm::perspectiveLH_NO(glm::radians(60.f), float(kW) / float(kH), 0.3f, 1000.f);
        Object* sun = world.CreateObject("sun");
        sun->transform().setForward(glm::normalize(glm::vec3(1, -1, 0.5f)));
        light = sun->AddComponent<Light>();
    }
    void TearDown() override { renderer.reset(); }

    MeshRenderer* Box(glm::vec3 at, glm::vec4 color, float yaw = 45) {
        Object* o = world.CreateObject("box");
        o->transform().setPosition(at);
        o->transform().setEulerAngles({0, yaw, 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->material.color = color;
        return r;
    }
    void Render() { renderer->Render(world, view); }
    glm::ivec2 ToPixel(glm::vec3 p) const {
        glm::vec4 c = view.projection * view.view * glm::vec4(p, 1);
        glm::vec2 ndc = glm::vec2(c) / c.w;
        return {int((ndc.x * 0.5f + 0.5f) * kW), int((ndc.y * 0.5f + 0.5f) * kH)};
    }
    Rgb At(glm::ivec2 px) const {
        auto p = gl.Pixel(px.x, px.y);
        return {p[0], p[1], p[2]};
    }
    Rgb At(glm::vec3 world) const { return At(ToPixel(world)); }
    static bool Reddish(Rgb c) { return c.r > c.g + 40 && c.r > c.b + 40; }

    test::GlContext gl{kW, kH};
    World world;
    std::unique_ptr<RenderSystem> renderer;
    RenderView view;
    Light* light = nullptr;
};

// The centres of the two faces of a box turned 45 degrees that face the camera.
const glm::vec3 kLeftFace{-0.35f, 0, -0.35f}, kRightFace{0.35f, 0, -0.35f};

TEST_F(RenderSystemTest, LitBoxOverSkyWithOverlayQuad) {
    Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    auto& overlay = world.Add(std::make_shared<DrawList2D>());
    overlay.AddQuad({8, 8}, {40, 40}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    Render();

    Rgb lit = At(kLeftFace), shaded = At(kRightFace);
    EXPECT_TRUE(Reddish(lit)) << lit.r << "," << lit.g << "," << lit.b;
    EXPECT_TRUE(Reddish(shaded)) << shaded.r << "," << shaded.g << "," << shaded.b;
    // The sun comes from the left: the left face is the brighter one.
    EXPECT_GT(lit.r, shaded.r + 60);

    Rgb quad = At(glm::ivec2(24, 24));
    EXPECT_GE(std::min({quad.r, quad.g, quad.b}), 250);

    // Sky: blue above, lighter towards the horizon.
    const RenderSettings sky;
    Rgb top = At(glm::ivec2(kW / 2, kH - 2)), low = At(glm::ivec2(kW - 4, kH / 2));
    EXPECT_GT(top.b, top.r + 40);
    EXPECT_GT(low.r, top.r);
    EXPECT_LE(top.b, int(255 * sky.skyHorizon.b) + 2);
    EXPECT_GE(top.b, int(255 * sky.skyTop.b) - 2);

    auto file = std::filesystem::path(::testing::TempDir()) / "render_lit_box.png";
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(file, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::printf("screenshot: %s\n", file.c_str());
}

TEST_F(RenderSystemTest, RendersThroughTheMainCameraInTheFrame) {
    Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    Object* eye = world.CreateObject("camera");
    eye->transform().setPosition({0, 1.5f, -5});
    eye->transform().LookAt({0, 0, 0});
    auto* cam = eye->AddComponent<Camera>();
    cam->depthTextureMode = 1;
    world.AddSystem(SystemKind::Renderer, renderer.get());
    world.Frame(1.f / 60);
    world.RemoveSystem(renderer.get());
    EXPECT_EQ(renderer->stats().meshInstances, 1);
    EXPECT_TRUE(Reddish(At(kLeftFace)));
    EXPECT_NE(renderer->depthTexture(), 0u);
}

TEST_F(RenderSystemTest, ScreenshotToAMissingFolderFails) {
    Render();
    std::string error;
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST_F(RenderSystemTest, DisabledRendererDrawsNothing) {
    auto* box = Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    box->setEnabled(false);
    Render();
    EXPECT_EQ(renderer->stats().meshInstances, 0);
    EXPECT_FALSE(Reddish(At(kLeftFace)));
    box->setEnabled(true);
    Render();
    EXPECT_EQ(renderer->stats().meshInstances, 1);
    EXPECT_TRUE(Reddish(At(kLeftFace)));
}

TEST_F(RenderSystemTest, APatternFollowsTheUvsAndItsOffsetSlidesIt) {
    // A 4 m quad facing the camera, black, unlit; stripes cover the first half of each tile.
    Object* o = world.CreateObject("strip");
    o->transform().setLocalScale({4, 4, 1});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = "quad";
    r->material.color = {0, 0, 0, 1};
    r->material.unlit = true;
    r->material.patternColor = {1, 1, 1};
    const glm::vec3 low{0, -1, 0}, high{0, 1, 0};
    auto white = [&](glm::vec3 p) { return At(p).r > 200; };
    Render();
    EXPECT_FALSE(white(low));
    EXPECT_FALSE(white(high));
    r->material.pattern = MaterialPattern::Stripes;
    Render();
    EXPECT_NE(white(low), white(high));
    const bool lowWasWhite = white(low);
    // Half a tile along v: the bands change places.
    r->material.textureOffset = {0, 0.5f};
    Render();
    EXPECT_EQ(white(low), !lowWasWhite);
    EXPECT_EQ(white(high), lowWasWhite);
    // Arrows: a chevron through the middle column, the sides of the tile bare at its ends.
    r->material.pattern = MaterialPattern::Arrows;
    r->material.textureOffset = {0, 0};
    Render();
    int covered = 0;
    for (float y = -1.8f; y <= 1.8f; y += 0.1f) covered += white({0, y, 0});
    EXPECT_GT(covered, 5);
    EXPECT_LT(covered, 30);
}

TEST_F(RenderSystemTest, SwitchingTheSunOffLeavesAmbientLight) {
    Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    Render();
    Rgb lit = At(kLeftFace);
    light->setEnabled(false);
    Render();
    Rgb dark = At(kLeftFace), other = At(kRightFace);
    EXPECT_LT(dark.r, lit.r - 60);
    EXPECT_GT(dark.r, 40);             // the ambient light still shows it
    EXPECT_NEAR(dark.r, other.r, 12);  // both faces alike now
}

TEST_F(RenderSystemTest, PointLightBrightensWhatIsNearIt) {
    Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    Render();
    Rgb before = At(kRightFace);
    Object* bulb = world.CreateObject("bulb");
    bulb->transform().setPosition({1.2f, 0, -1.2f});
    auto* p = bulb->AddComponent<Light>();
    p->lightType = LightType::Point;
    p->range = 4;
    p->intensity = 2;
    Render();
    EXPECT_GT(At(kRightFace).r, before.r + 40);
}

TEST_F(RenderSystemTest, BoxesOfOneMeshBatchIntoOneDrawCall) {
    Render();
    const int empty = renderer->stats().drawCalls;
    for (int i = 0; i < 100; ++i) {
        // Ten materials: colours are per instance, so they share the call.
        float shade = float(i % 10) / 10.f;
        Box({float(i % 10) - 4.5f, float(i / 10) * 0.6f - 2.f, 6}, {shade, 0.5f, 1 - shade, 1}, 0)
            ->transform()
            .setLocalScale(glm::vec3(0.4f));
    }
    Render();
    EXPECT_EQ(renderer->stats().meshInstances, 100);
    EXPECT_EQ(renderer->stats().drawCalls, empty + 1);
    EXPECT_GE(renderer->stats().triangles, 100 * 12);

    Box({0, 0, 0}, {1, 1, 1, 1})->mesh = "sphere";
    Render();
    EXPECT_EQ(renderer->stats().drawCalls, empty + 2);
}

// A cube over a floor, the sun from the upper left: the floor beside the
// cube on the sun's far side lies in its shadow, unless shadows are off.
TEST_F(RenderSystemTest, TheSunCastsACubesShadowOnTheFloor) {
    Box({0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, 0);
    Box({0, -0.6f, 0}, {0.8f, 0.8f, 0.8f, 1}, 0)->transform().setLocalScale({12, 0.2f, 12});
    // The sun travels along (1, -1, 0.5): from here back towards it the ray
    // runs through the cube; the other spot sees the sun unhindered.
    const glm::vec3 shaded{0.9f, -0.5f, 0.2f}, open{-1.5f, -0.5f, 0.2f};
    auto luma = [](Rgb c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };
    Render();
    EXPECT_GT(renderer->stats().shadowDrawCalls, 0);
    EXPECT_LT(luma(At(shaded)) + 30, luma(At(open)));
    RenderSettings off;
    off.shadows = false;
    world.Add(std::make_shared<RenderSettings>(off));
    Render();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    EXPECT_NEAR(luma(At(shaded)), luma(At(open)), 8);
}

// With endless ground the sky's lower half is ground: its own colour near
// the camera, the fog's towards the horizon; without it, the sky gradient.
TEST_F(RenderSystemTest, EndlessGroundFillsBelowTheHorizonAndFadesIntoTheFog) {
    RenderSettings look;
    look.endlessGround = true;
    look.groundColor = {0.7f, 0.1f, 0.1f};
    look.groundHeight = -1;
    auto& settings = world.Add(std::make_shared<RenderSettings>(look));
    Render();
    const Rgb near = At(glm::ivec2(kW / 2, 2));
    EXPECT_NEAR(near.r, 178, 6);
    EXPECT_NEAR(near.g, 26, 6);
    // Just under the horizon (the view looks down at 16.7 degrees: the
    // horizon is above the middle), kilometres away: the fog's colour.
    const glm::ivec2 far = ToPixel(glm::vec3(0, -1, 5000));
    const Rgb fogged = At(glm::ivec2(kW / 2, far.y - 1));
    EXPECT_NEAR(fogged.r, int(255 * look.fogColor.r), 6);
    EXPECT_NEAR(fogged.b, int(255 * look.fogColor.b), 6);
    settings.endlessGround = false;
    Render();
    const Rgb sky = At(glm::ivec2(kW / 2, 2));
    EXPECT_LT(sky.r, near.r - 40) << "the plain gradient again";
}

TEST_F(RenderSystemTest, OutOfViewRenderersAreCulled) {
    Box({0, 0, -20}, {1, 1, 1, 1});  // behind the camera
    Box({80, 0, 5}, {1, 1, 1, 1});   // far to the side
    Box({0, 0, 0}, {1, 1, 1, 1});
    Render();
    EXPECT_EQ(renderer->stats().meshInstances, 1);
}

TEST_F(RenderSystemTest, TransparentMeshTintsWhatIsBehind) {
    Box({0, 0, 0}, {1, 0.1f, 0.1f, 1}, 0);
    Object* pane = world.CreateObject("pane");
    pane->transform().setPosition({0, 0, -1.5f});
    auto* glass = pane->AddComponent<MeshRenderer>();
    glass->mesh = "quad";
    glass->material = {{0.1f, 0.2f, 1, 0.5f}, {0, 0, 0}, true};
    Render();
    Rgb c = At(glm::vec3(0, 0, -0.5f));
    EXPECT_GT(c.r, 80);  // the red box shows through
    EXPECT_GT(c.b, 80);  // under the blue glass
}

TEST_F(RenderSystemTest, OutlineRingsTheSilhouetteUntilSwitchedOff) {
    auto* box = Box({0, 0, 0}, {1, 0.1f, 0.1f, 1});
    auto* outline = box->gameObject().AddComponent<Outline>();
    outline->color = {0, 1, 0, 1};
    outline->width = 4;
    outline->setEnabled(false);
    Render();
    // The first box pixel from the left on the row through the middle.
    const int y = ToPixel(glm::vec3(0)).y;
    int edge = -1;
    for (int x = 0; x < kW && edge < 0; ++x)
        if (Reddish(At(glm::ivec2(x, y)))) edge = x;
    ASSERT_GT(edge, 10);
    Rgb outside = At(glm::ivec2(edge - 2, y));
    EXPECT_LT(outside.g, 240);

    outline->setEnabled(true);
    Render();
    Rgb ring = At(glm::ivec2(edge - 2, y));
    EXPECT_GT(ring.g, 240);
    EXPECT_LT(ring.r, 20);
    EXPECT_TRUE(Reddish(At(kLeftFace)));  // the inside stays the box
}

TEST_F(RenderSystemTest, ParticlesAndTrailsDraw) {
    auto tmpl = world.CreateTemplate("sparks");
    auto* ps = tmpl->AddComponent<ParticleSystem>();
    ps->burstCount = 25;
    ps->rateOverTime = 0;
    ps->startSpeed = {0.5f, 1};
    ps->startSize = {0.3f, 0.3f};
    ps->startColor = {1, 0.8f, 0.2f, 1};
    ps->blend = BlendMode::Additive;
    auto* sparks = world.Instantiate(*tmpl)->GetComponent<ParticleSystem>();
    Object* rocket = world.CreateObject("rocket");
    auto* trail = rocket->AddComponent<TrailRenderer>();
    trail->startColor = {0.2f, 0.6f, 1, 1};
    for (int i = 0; i < 5; ++i) {
        rocket->transform().setPosition({-2.f + float(i) * 0.5f, 1, 0});
        world.Frame(0.05f);
    }
    Render();
    EXPECT_EQ(renderer->stats().particles, 25);
    // Sky, one call for the sparks, one for the trail.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    glm::vec3 first = sparks->WorldPosition(sparks->particles().at(0));
    Rgb spark = At(first);
    sparks->Clear();
    Render();
    Rgb sky = At(first);
    EXPECT_GT(spark.r + spark.g, sky.r + sky.g + 80);
}

TEST_F(RenderSystemTest, OverlayTexturesCoverageScissorAndReupload) {
    auto& overlay = world.Add(std::make_shared<DrawList2D>());
    Texture2D atlas;
    atlas.id = 7;
    atlas.width = 2;
    atlas.height = 1;
    atlas.channels = 1;
    atlas.pixels = {255, 0};  // left texel covered, right one empty
    overlay.AddQuad({0, 0}, {200, 100}, {0, 0}, {1, 1}, {1, 1, 0, 1}, &atlas);
    Render();
    Rgb covered = At(glm::ivec2(10, 50)), empty = At(glm::ivec2(190, 50));
    EXPECT_GT(covered.r, 250);
    EXPECT_GT(covered.g, 250);
    EXPECT_LT(covered.b, 10);
    EXPECT_GT(empty.b, empty.r);  // sky shows through

    // New pixels under a new version are uploaded again.
    atlas.pixels = {0, 255};
    atlas.version += 1;
    Render();
    EXPECT_GT(At(glm::ivec2(10, 50)).b, At(glm::ivec2(10, 50)).r);
    EXPECT_GT(At(glm::ivec2(190, 50)).r, 250);

    // A scissor keeps the quad inside its rectangle.
    overlay.Clear();
    overlay.AddQuad({0, 0}, {200, 100}, {0, 0}, {1, 1}, {1, 1, 1, 1});
    overlay.commands.back().clipX = 0;
    overlay.commands.back().clipY = 0;
    overlay.commands.back().clipW = 50;
    overlay.commands.back().clipH = 100;
    Render();
    EXPECT_GT(At(glm::ivec2(25, 50)).r, 250);
    EXPECT_LT(At(glm::ivec2(100, 50)).r, 250);
}

// The renderer outlives the worlds whose interfaces it draws: a texture made by
// the next world's store must never be taken for one the last world uploaded.
TEST_F(RenderSystemTest, ATextureOfTheNextWorldIsNotTakenForOneOfTheLast) {
    auto& overlay = world.Add(std::make_shared<DrawList2D>());
    auto draw = [&](Texture2D& t) {
        overlay.Clear();
        overlay.AddQuad({0, 0}, {200, 100}, {0, 0}, {1, 1}, {1, 1, 0, 1}, &t);
        Render();
    };
    auto first = std::make_unique<TextureStore>();
    Texture2D& left = first->Create(2, 1, 1);
    left.pixels = {255, 0};
    draw(left);
    EXPECT_GT(At(glm::ivec2(10, 50)).r, 250);

    first.reset();  // the world and its interface are gone
    TextureStore second;
    Texture2D& right = second.Create(2, 1, 1);
    right.pixels = {0, 255};
    draw(right);
    EXPECT_GT(At(glm::ivec2(190, 50)).r, 250);
    EXPECT_GT(At(glm::ivec2(10, 50)).b, At(glm::ivec2(10, 50)).r);  // sky, not the old glyph
}

TEST_F(RenderSystemTest, DepthTextureWhenAskedFor) {
    Box({0, 0, 0}, {1, 1, 1, 1});
    Render();
    EXPECT_EQ(renderer->depthTexture(), 0u);
    view.wantsDepthTexture = true;
    Render();
    GLuint tex = renderer->depthTexture();
    ASSERT_NE(tex, 0u);
    std::vector<float> depth(size_t(kW) * kH);
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    glm::ivec2 c = ToPixel(glm::vec3(0));
    EXPECT_LT(depth[size_t(c.y) * kW + size_t(c.x)], 0.999f);
    EXPECT_EQ(depth[size_t(kH - 1) * kW], 1.f);
}

TEST_F(RenderSystemTest, ShadersAlsoCompileAsGlslEs300) {
    GLint n = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &n);
    bool es3 = false;
    for (GLint i = 0; i < n; ++i)
        if (std::string(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)))) ==
            "GL_ARB_ES3_compatibility")
            es3 = true;
    if (!es3) GTEST_SKIP() << "the driver does not take GLSL ES 3.00";
    const std::string fog = shaders::kFog;
    const std::pair<const char*, const char*> pairs[] = {
        {shaders::kMeshVertex, shaders::kMeshFragment},
        {shaders::kSkyVertex, shaders::kSkyFragment},
        {shaders::kEffectVertex, shaders::kEffectFragment},
        {shaders::kOutlineVertex, shaders::kOutlineFragment},
        {shaders::kOverlayVertex, shaders::kOverlayFragment},
    };
    for (auto& [vs, fs] : pairs) {
        GlProgram p;
        EXPECT_NO_THROW(p.Build("es", vs, fog + fs, true));
    }
}

}  // namespace
}  // namespace eng
