// AnimatorSystem: the World's animation service. Keeps the enabled animators
// and evaluates each once per frame at Stage::Animation, in the order they
// were enabled (their clip events fire there).
#pragma once

#include <vector>

#include "scene/ref.h"
#include "scene/world.h"

namespace eng {

class Animator;

class AnimatorSystem final : public System {
  public:
    // The world's animation service, created on first use (see System).
    static AnimatorSystem& Install(World& world);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t count() const { return animators_.size(); }

    void Run(Stage stage, World& world) override;

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
