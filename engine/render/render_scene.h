// RenderScene: the render components of one World that are switched on
// (they join in OnEnable and leave in OnDisable, in that order), and the
// Stage::Animation step that moves particles and records trails. It needs
// no GPU, so headless runs simulate effects exactly like windowed ones.
#pragma once

#include <algorithm>
#include <vector>

#include "scene/world.h"

namespace eng {

class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class Outline;

class RenderScene : public System {
  public:
    // The world's render scene, created on first use (see System).
    static RenderScene& Install(World& world);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }
    const std::vector<Outline*>& outlines() const { return outlines_; }

    void Join(MeshRenderer* r) { renderers_.push_back(r); }
    void Join(Light* l) { lights_.push_back(l); }
    void Join(ParticleSystem* p) { particles_.push_back(p); }
    void Join(TrailRenderer* t) { trails_.push_back(t); }
    void Join(Outline* o) { outlines_.push_back(o); }
    void Leave(MeshRenderer* r) { std::erase(renderers_, r); }
    void Leave(Light* l) { std::erase(lights_, l); }
    void Leave(ParticleSystem* p) { std::erase(particles_, p); }
    void Leave(TrailRenderer* t) { std::erase(trails_, t); }
    void Leave(Outline* o) { std::erase(outlines_, o); }

    void Run(Stage stage, World& world) override;

  private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::vector<Outline*> outlines_;
};

// Leaves the World's render scene if it still exists (a component going away).
template <class T>
void LeaveRenderScene(World& world, T* c) {
    if (auto* s = world.Get<RenderScene>()) s->Leave(c);
}

}  // namespace eng
