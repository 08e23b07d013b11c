// AnimationPlayerManager: drives the player's animator from the movement.
// First form: it holds the animator and the velocity remembered from the
// previous frame (the walking state's placed landing writes its vertical
// part so that the landing plays); the per-frame parameters come later.
#pragma once

#include <glm/vec3.hpp>

#include "anim/animator.h"
#include "core/ks_behaviour.h"

class AnimationPlayerManager : public KSBehaviour {
    ENG_TYPE(AnimationPlayerManager, KSBehaviour)
  public:
    // Found among the children when not set.
    eng::Ref<eng::Animator> _animator;
    glm::vec3 oldVelocity{0};

    eng::Animator* Animator() const { return _animator.get(); }
    const glm::vec3& OldVelocity() const { return oldVelocity; }

    void Awake() override;

    static void Reflect(eng::Fields<AnimationPlayerManager>& f) {
        f("_animator", &AnimationPlayerManager::_animator);
    }
};
