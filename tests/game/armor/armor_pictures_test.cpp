// Pictures of the call on a real GL context (Mesa under Xvfb): for each suit,
// the pieces on their curves with their fire trails, and the suit worn by the
// player's body. Saved as PNGs (in $STORMSUIT_SHOTS_DIR, else the test's
// temporary folder) and checked where it matters: the trails burn orange in
// the sky and the worn chest shows the suit's colour. Skipped without a display.
#include <cstdio>
#include <cstdlib>

#include "../../engine/render/gl_context.h"
#include "armor_world.h"
#include "camera/camera.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/render_system.h"

namespace armor_test {
namespace {

constexpr int kW = 960, kH = 600;

struct Rgb {
    int r, g, b;
};

class Pictures : public ArmorWorld {
  protected:
    void SetUp() override {
        if (!gl.ok()) GTEST_SKIP() << "no GL context: " << gl.error();
        renderer = std::make_unique<eng::RenderSystem>();
        renderer->SetViewport(kW, kH);
        world().AddSystem(eng::SystemKind::Renderer, renderer.get());
        eng::Object* sun = world().CreateObject("Sun");
        sun->transform().setEulerAngles({45, 200, 0});
        sun->AddComponent<eng::Light>();
        eng::Object* floor = world().Find("Floor");
        floor->AddComponent<eng::MeshRenderer>()->material.color = {0.42f, 0.47f, 0.4f, 1};
        eng::Object* eye = world().CreateObject("MainCamera");
        eye->setTag("MainCamera");
        camera = eye->AddComponent<eng::Camera>();
        camera->SetPixelSize(kW, kH);
        auto tmpl = world().resources().LoadTemplate("Templates/Player");
        ASSERT_TRUE(tmpl);
        player = world().Instantiate(*tmpl, glm::vec3(0, 0.01f, 0), glm::quat(1, 0, 0, 0));
        handler = player->GetComponent<ArmorSuitHandler>();
        bones = player->GetComponent<ArmorSuitTransformReference>();
    }
    void TearDown() override {
        if (renderer) world().RemoveSystem(renderer.get());
        renderer.reset();
    }

    void Look(const glm::vec3& from, const glm::vec3& at) {
        camera->transform().setPosition(from);
        camera->transform().LookAt(at);
    }
    std::string Save(const std::string& name) {
        const char* dir = std::getenv("STORMSUIT_SHOTS_DIR");
        auto file = std::filesystem::path(dir && *dir ? dir : ::testing::TempDir()) / name;
        std::string error;
        EXPECT_TRUE(renderer->SaveScreenshot(file, &error)) << error;
        std::printf("screenshot: %s\n", file.c_str());
        return file.string();
    }
    Rgb At(const glm::vec3& p) const {
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        auto px = gl.Pixel(int(s.x), int(s.y));
        return {px[0], px[1], px[2]};
    }
    // Bright orange-yellow: what the additive trails add over sky, floor and armor.
    int FirePixels() const {
        std::vector<std::uint8_t> rgba(size_t(kW) * kH * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        int n = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            n += rgba[i] > 220 && rgba[i + 1] > 110 && rgba[i + 2] < 120;
        return n;
    }

    eng::test::GlContext gl{kW, kH};
    std::unique_ptr<eng::RenderSystem> renderer;
    eng::Camera* camera = nullptr;
    eng::Object* player = nullptr;
    ArmorSuitHandler* handler = nullptr;
    ArmorSuitTransformReference* bones = nullptr;
};

struct Kind {
    const char* asset;
    bool (*looksRight)(Rgb);
};

TEST_F(Pictures, TheCallMidFlightAndTheSuitWorn) {
    const Kind kinds[] = {
        {"Basic",
         [](Rgb c) {
             return std::abs(c.r - c.g) < 25 && std::abs(c.g - c.b) < 30 &&
                    std::min({c.r, c.g, c.b}) > 60;
         }},
        {"Attack", [](Rgb c) { return c.r > c.g + 50 && c.r > c.b + 50; }},
        {"Fly",
         [](Rgb c) {
             return std::min({c.r, c.g, c.b}) > 150;
         }},
        {"Vitality", [](Rgb c) { return c.g > c.r + 25 && c.g > c.b + 25; }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.asset);
        // The last suit off and gone, for a clear picture.
        handler->EquipArmor(false);
        Seconds(3);
        handler->SetArmorData(Armor(k.asset));
        handler->EquipArmor(true);
        Look({4.2f, 3.0f, 5.2f}, {0, 3.7f, -1.5f});
        Seconds(0.55f);
        EXPECT_EQ(handler->_armorSetter->flyingCount(), 15u);
        EXPECT_GT(FirePixels(), 300);
        Save(std::string("armor_") + k.asset + "_flight.png");

        Seconds(2.5f);
        ASSERT_TRUE(handler->IsArmorAssembled());
        Look({1.25f, 1.45f, 2.2f}, {0, 1.0f, 0});
        Frame();
        const glm::vec3 chest = bones->GetTransformFromBone(ArmorSuitName::Chest)->position();
        const Rgb c = At(chest + glm::vec3(-0.12f, 0.2f, 0.17f));
        EXPECT_TRUE(k.looksRight(c)) << c.r << "," << c.g << "," << c.b;
        Save(std::string("armor_") + k.asset + "_worn.png");
    }
}

}  // namespace
}  // namespace armor_test
