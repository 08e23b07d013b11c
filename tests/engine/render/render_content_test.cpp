// Render components from content: materials, enum names, field errors, and
// which components the render scene holds as they switch on and off.
#include <gtest/gtest.h>

#include "render/light.h"
#include "render/material.h"
#include "render/mesh_renderer.h"
#include "render/outline.h"
#include "render/particle_system.h"
#include "render/render_scene.h"
#include "render/render_types.h"
#include "resources/resources.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {
namespace {

// Components are built from JSON or directly in a world, then checked for their field values, for
// the errors bad content raises and for their place in the render scene. Load wraps one
// component's fields in a minimal object and parses it into a template, which is not live until
// the world instantiates it. The tests share the fixture's world, whose captured log lets them
// count messages.
class RenderContentTest : public ::testing::Test {
  protected:
    RenderContentTest() {
        world.log().setEcho(false);
        world.log().setCapture(true);
        // The types have to be registered before Load parses content that names them.
        RegisterRenderTypes(world.types());
    }
    // A template with one component of `type` and these fields.
    std::shared_ptr<Object> Load(const std::string& type, const json& fields) {
        // The nested braces make components an array holding one object with the keys type and
        // fields.
        json root = {{"name", "thing"}, {"components", {{{"type", type}, {"fields", fields}}}}};
        // The cast gives null if the parsed resource is not an Object. Callers keep the returned
        // pointer while they use components taken from the template.
        return std::dynamic_pointer_cast<Object>(
            world.resources().Parse(root, "Test/Thing.json", "Thing"));
    }
    World world;
};

TEST_F(RenderContentTest, MaterialRoundTripsAndKeepsDefaults) {
    auto t = Load("MeshRenderer",
                  {{"mesh", "sphere"}, {"material", {{"color", {1, 0, 0, 0.5}}, {"unlit", true}}}});
    auto* r = t->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->mesh, "sphere");
    EXPECT_EQ(r->material.color, glm::vec4(1, 0, 0, 0.5f));
    // The content does not mention emission, so it must keep its default.
    EXPECT_EQ(r->material.emission, glm::vec3(0));
    EXPECT_TRUE(r->material.unlit);
    // The alpha of 0.5 is what makes this material transparent.
    EXPECT_TRUE(r->material.transparent());
    json dumped = json(r->material);
    EXPECT_EQ(dumped.get<Material>(), r->material);
    // A pattern loads by name and prints its uv settings; a plain material prints none.
    EXPECT_FALSE(dumped.contains("pattern"));
    const Material arrows =
        json({{"pattern", "arrows"}, {"textureScale", {1, 0.5}}, {"textureOffset", {0, -2}}})
            .get<Material>();
    EXPECT_EQ(arrows.pattern, MaterialPattern::Arrows);
    EXPECT_EQ(arrows.textureScale, glm::vec2(1, 0.5f));
    // Writing and reading back must also keep the pattern and both uv settings, which the first
    // material left at their defaults.
    EXPECT_EQ(json(arrows).get<Material>(), arrows);
    EXPECT_EQ(json(arrows)["pattern"], "arrows");
    // Three colour components mean opaque.
    EXPECT_FALSE(json({{"color", {1, 1, 1}}}).get<Material>().transparent());
}

TEST_F(RenderContentTest, EnumsReadTheirNames) {
    auto t = Load("ParticleSystem",
                  {{"shape", "sphere"}, {"simulationSpace", "world"}, {"blend", "additive"}});
    auto* ps = t->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps->shape, ParticleShape::Sphere);
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->blend, BlendMode::Additive);
    // This type is a field of the light and ends up in lightType. It sits inside fields, so it
    // does not clash with the component's own type one level up.
    auto l = Load("Light", {{"type", "point"}, {"range", 4}});
    EXPECT_EQ(l->GetComponent<Light>()->lightType, LightType::Point);
}

TEST_F(RenderContentTest, MistakesNameTheField) {
    // An error inside a material is reported under the component's field: the misspelt key colour
    // gives material, not colour. The cases cover an unknown key, a value of the wrong kind and
    // unknown enum names.
    const std::tuple<const char*, json, const char*> cases[] = {
        {"MeshRenderer", {{"material", {{"colour", {1, 0, 0}}}}}, "material"},
        {"MeshRenderer", {{"material", 3}}, "material"},
        {"MeshRenderer", {{"material", {{"pattern", "zigzag"}}}}, "material"},
        {"Light", {{"type", "spot"}}, "type"},
        {"ParticleSystem", {{"blend", "multiply"}}, "blend"},
    };
    for (auto& [type, fields, field] : cases) {
        try {
            Load(type, fields);
            // Reached only if the bad content loaded. The failure is recorded without ending the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << fields.dump();
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field, field) << e.what();
            EXPECT_EQ(e.file, "Test/Thing.json");
        }
    }
}

TEST_F(RenderContentTest, UnknownMeshIsLoggedOnce) {
    auto* r = world.CreateObject("crate")->AddComponent<MeshRenderer>();
    r->mesh = "boxx";
    EXPECT_EQ(r->sharedMesh(), nullptr);
    // The second lookup fails as well but must not add a second message.
    EXPECT_EQ(r->sharedMesh(), nullptr);
    EXPECT_EQ(world.log().count("no mesh named 'boxx'"), 1u);
    // A failed lookup does not stick: the next call goes by the new name.
    r->mesh = "cone";
    EXPECT_NE(r->sharedMesh(), nullptr);
}

TEST_F(RenderContentTest, RenderSceneHoldsWhatIsSwitchedOn) {
    Object* crate = world.CreateObject("crate");
    auto* r = crate->AddComponent<MeshRenderer>();
    auto* o = crate->AddComponent<Outline>();
    // The scene is installed after the components were added, so it has to pick up those that
    // already exist.
    auto& scene = RenderScene::Install(world);
    // Each component must be listed exactly once; a duplicate entry counts as not held, which
    // catches a double join after switching back on.
    auto holds = [&] {
        return std::make_pair(
            std::count(scene.renderers().begin(), scene.renderers().end(), r) == 1,
            std::count(scene.outlines().begin(), scene.outlines().end(), o) == 1);
    };
    EXPECT_EQ(holds(), std::make_pair(true, true));
    r->setEnabled(false);
    EXPECT_EQ(holds(), std::make_pair(false, true));
    // The renderer is switched on again first, so its absence in the next check comes from the
    // inactive object alone.
    r->setEnabled(true);
    crate->SetActive(false);
    EXPECT_EQ(holds(), std::make_pair(false, false));
    crate->SetActive(true);
    EXPECT_EQ(holds(), std::make_pair(true, true));
    world.Destroy(crate);
    // The lists are checked after a frame has carried out the destruction. They are tested for
    // being empty because r and o no longer point to live components.
    world.Frame(0.1f);
    EXPECT_TRUE(scene.renderers().empty());
    EXPECT_TRUE(scene.outlines().empty());
}

TEST_F(RenderContentTest, TemplatesDoNotJoinUntilInstantiated) {
    auto t = Load("MeshRenderer", {{"mesh", "box"}});
    auto& scene = RenderScene::Install(world);
    EXPECT_TRUE(scene.renderers().empty());
    Object* copy = world.Instantiate(*t);
    // An assertion, since reading the first element of an empty list would be undefined.
    ASSERT_EQ(scene.renderers().size(), 1u);
    // The entry must be the copy's component, not the template's.
    EXPECT_EQ(scene.renderers()[0], copy->GetComponent<MeshRenderer>());
}

}  // namespace
}  // namespace eng
