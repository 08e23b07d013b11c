// One rendered frame of 500 mesh renderers (five primitive shapes, ten
// materials) with a sun, fog and the sky, on a hidden GL 3.3 window. Run
// under Xvfb: `xvfb-run bench_render`. Counters: draw calls and triangles.
#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/world.h"

namespace {

constexpr int kW = 720, kH = 1280;

// Any failure leaves context null, which is what callers must test before using GL.
struct HiddenWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    HiddenWindow() {
        const char* d = std::getenv("DISPLAY");
        if (!d || !*d || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL applies these attributes when the window is created, so they must come before it.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
    }
    ~HiddenWindow() {
        // The context goes before the window it was made for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

void Populate(eng::World& world) {
    eng::Object* sun = world.CreateObject("sun");
    sun->transform().setEulerAngles({45, 30, 0});
    sun->AddComponent<eng::Light>();
    const char* meshes[] = {"box", "sphere", "capsule", "cylinder", "cone"};
    // Twenty columns, five rows and five layers. Object 237 is in column 17, row 1, layer 2, at
    // (11.5, 1.5, 10), turned by 129 degrees.
    for (int i = 0; i < 500; ++i) {
        eng::Object* o = world.CreateObject("thing");
        o->transform().setPosition(
            {float(i % 20) * 1.5f - 14.f, float((i / 20) % 5) * 1.5f, 4.f + float(i / 100) * 3.f});
        o->transform().setEulerAngles({0, float(i * 37 % 360), 0});
        auto* r = o->AddComponent<eng::MeshRenderer>();
        r->mesh = meshes[i % 5];
        // Runs from 0 to 1 over ten objects, shifting the colour from blue to red. As the mesh
        // repeats every five, a colour always comes with the same mesh: ten combinations of 50
        // objects each.
        float k = float(i % 10) / 9.f;
        r->material.color = {k, 0.4f, 1 - k, 1};
    }
}

void Frame(benchmark::State& state, bool finish) {
    // Declared first so that it is destroyed last: the renderer and the world go while the GL
    // context still exists.
    HiddenWindow win;
    if (!win.context) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    eng::World world;
    world.log().setEcho(false);
    Populate(world);
    eng::RenderSystem renderer;
    renderer.SetViewport(kW, kH);
    eng::RenderView view;
    view.view = glm::lookAtLH(glm::vec3(0, 10, -40), glm::vec3(0, 3, 10), glm::vec3(0, 1, 0));
    // Left-handed like the view above, with depth from -1 to 1, the GL default.
    view.projection =
        glm::perspectiveLH_NO(glm::radians(60.f), float(kW) / float(kH), 0.3f, 1000.f);
    renderer.Render(world, view);  // uploads the meshes
    // Waits for the first frame, so that none of its work runs on into the measured ones.
    glFinish();
    for (auto _ : state) {
        renderer.Render(world, view);
        // Without the wait, the loop times the issuing of commands, and drawing may still be going
        // on when an iteration ends.
        if (finish) glFinish();
    }
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["instances"] = renderer.stats().meshInstances;
}

// The CPU side: culling, sorting, instance upload and command submission.
void BM_Render500Submit(benchmark::State& state) {
    Frame(state, false);
}
// The whole frame including rasterisation (software rasteriser under Xvfb).
void BM_Render500Finished(benchmark::State& state) {
    Frame(state, true);
}

BENCHMARK(BM_Render500Submit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Render500Finished)->Unit(benchmark::kMillisecond);

}  // namespace
