/*
 * Keeps one RenderScene per World and, in the Animation stage, steps its particle systems by the
 * frame's delta time and then records its trails at the current time.
 */
#include "render/render_scene.h"

#include <memory>

#include "render/particle_system.h"
#include "render/trail_renderer.h"

namespace eng {

RenderScene& RenderScene::Install(World& world) {
    if (auto* s = world.Get<RenderScene>()) return *s;
    auto& s = world.Add(std::make_shared<RenderScene>());
    world.AddSystem(SystemKind::RenderScene, &s);
    return s;
}

void RenderScene::Run(Stage stage, World& world) {
    if (stage != Stage::Animation) return;
    float dt = world.time().deltaTime;
    for (auto* p : particles_) p->Simulate(dt);
    for (auto* t : trails_) t->Record(world.time().time);
}

}  // namespace eng
