/*
 * Builds a small lit scene in code, runs forty short frames so that moving effects have some
 * history, then draws it once to a PNG and prints the draw call and triangle counts. Meshes,
 * lights, a particle system and a trail all live in one World, which the RenderSystem reads
 * through a fixed camera view. The GL context has to exist first, and without one the test is
 * skipped. Its result is the picture and the printed line rather than assertions.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include "gl_context.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/outline.h"
#include "render/particle_system.h"
#include "render/render_system.h"
#include "render/trail_renderer.h"
#include "scene/object.h"
#include "scene/world.h"
namespace eng {
TEST(Showcase, Scene) {
    // Declared before the world and the render system, so it is destroyed after both.
    test::GlContext gl(640, 480);
    if (!gl.ok()) GTEST_SKIP();
    World world;
    world.log().setEcho(false);
    RenderSystem rs;
    rs.SetViewport(640, 480);
    RenderView view;
    view.view = glm::lookAtLH(glm::vec3(0, 4, -10), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
    view.projection = glm::perspectiveLH_NO(glm::radians(60.f), 640.f / 480.f, 0.3f, 1000.f);
    Object* sun = world.CreateObject("sun");
    sun->transform().setEulerAngles({40, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.0f;
    // Uses the mesh name as the object name too, and returns the renderer so that a caller can go
    // on to change the material or reach the object.
    auto add = [&](const char* mesh, glm::vec3 p, glm::vec4 c, glm::vec3 s = glm::vec3(1)) {
        Object* o = world.CreateObject(mesh);
        o->transform().setPosition(p);
        o->transform().setLocalScale(s);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material.color = c;
        return r;
    };
    add("plane", {0, 0, 0}, {0.45f, 0.6f, 0.4f, 1}, {400, 1, 400});
    add("box", {-3, 0.5f, 0}, {0.9f, 0.2f, 0.2f, 1});
    add("sphere", {-1.5f, 0.5f, 0}, {0.2f, 0.5f, 0.9f, 1});
    add("capsule", {0, 1, 0}, {0.9f, 0.8f, 0.3f, 1});
    add("cylinder", {1.5f, 1, 0}, {0.6f, 0.3f, 0.8f, 1});
    add("cone", {3, 0.5f, 0}, {0.3f, 0.8f, 0.7f, 1});
    auto* glass = add("box", {0, 1, -3}, {0.6f, 0.9f, 1.f, 0.35f}, {1.5f, 1.5f, 0.2f});
    (void)glass;
    auto* hl = add("box", {-2, 0.5f, 3}, {0.8f, 0.6f, 0.4f, 1});
    hl->gameObject().AddComponent<Outline>();
    add("box", {2, 0.5f, 3}, {0.9f, 0.9f, 0.9f, 1})->material.emission = {0.8f, 0.3f, 0.1f};
    // The remainder picks the column and the integer division the row: i = 7 gives x = 2 * 8 - 16
    // = 0 and z = 20 + 1 * 40 = 60.
    for (int i = 0; i < 20; ++i) add("box", {float(i % 5) * 8 - 16, 2, 20 + float(i / 5) * 40}, {0.7f, 0.7f, 0.75f, 1}, {4, 4, 4});
    Object* bulb = world.CreateObject("bulb");
    bulb->transform().setPosition({1.5f, 0.5f, -1.5f});
    auto* pl = bulb->AddComponent<Light>();
    pl->lightType = LightType::Point;
    pl->color = {1, 0.5f, 0.1f};
    pl->range = 4;
    pl->intensity = 2;
    auto tmpl = world.CreateTemplate("fire");
    tmpl->transform().setEulerAngles({-90, 0, 0});
    tmpl->transform().setPosition({3, 1, -1});
    auto* ps = tmpl->AddComponent<ParticleSystem>();
    ps->rateOverTime = 40; ps->startSpeed = {1, 2}; ps->startLifetime = {0.5f, 1}; ps->startSize = {0.2f, 0.4f};
    ps->startColor = {1, 0.7f, 0.2f, 1}; ps->endColor = {1, 0.1f, 0, 0}; ps->blend = BlendMode::Additive;
    ps->shapeRadius = 0.2f;
    world.Instantiate(*tmpl);
    Object* rocket = world.CreateObject("rocket");
    auto* trail = rocket->AddComponent<TrailRenderer>();
    trail->time = 1; trail->startWidth = 0.3f; trail->startColor = {0.3f, 0.7f, 1, 1};
    // Forty frames of 1/40 s make one second, with t ending at 0.975. The trail keeps points for 1
    // s, so its first point is still there when the scene is drawn.
    for (int i = 0; i < 40; ++i) {
        float t = float(i) * 0.025f;
        rocket->transform().setPosition({-4 + t * 6, 2.5f + std::sin(t * 6) * 0.5f, -1});
        world.Frame(1.f / 40);
    }
    rs.Render(world, view);
    rs.SaveScreenshot("/tmp/showcase.png", nullptr);
    printf("draw calls %d tris %d\n", rs.stats().drawCalls, rs.stats().triangles);
}
}
