// HitFlash: the white flash of a thing that takes damage. Its lit meshes
// glow and fade back to their own emission over a short time; a new hit
// while flashing starts the fade again from the same resting colours.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "core/ks_behaviour.h"
#include "render/mesh_renderer.h"
#include "scene/ref.h"

class HitFlash : public KSBehaviour {
    ENG_TYPE(HitFlash, KSBehaviour)
  public:
    static constexpr float kDuration = 0.15f;
    static constexpr float kGlow = 0.8f;

    // Flashes `target`, giving it a HitFlash first when it has none.
    static void On(eng::Object& target);
    void Flash();
    bool flashing() const { return _left > 0; }

    void Update() override;
    void OnDisable() override;

    static void Reflect(eng::Fields<HitFlash>&) {}

  private:
    void Apply(float glow);
    void Restore();

    struct Lit {
        eng::Ref<eng::MeshRenderer> renderer;
        glm::vec3 emission;
    };
    std::vector<Lit> _lit;
    float _left = 0;
};
