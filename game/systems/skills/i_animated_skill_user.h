// What a skill manager asks of the fighter that carries it, and of that
// fighter's animation side (the player's animation manager; enemies have none).
#pragma once

#include <glm/glm.hpp>

#include "skills/e_anim_skill_type.h"

namespace eng {
class Object;
}

class IAnimationSkillManager {
  public:
    virtual ~IAnimationSkillManager() = default;
    // Starts the animation for that kind; false when it did not. A false
    // answer makes the manager fire the effect itself after its wind-up.
    virtual bool StartAnimSkill(EAnimSkillType type) = 0;
    // World position where the shots start, and their world direction.
    virtual glm::vec3 GetSkillOrigin(EAnimSkillType type) = 0;
    virtual glm::vec3 GetSkillForward(EAnimSkillType type) = 0;
};

class IAnimatedSkillUser {
  public:
    virtual ~IAnimatedSkillUser() = default;
    // The owner's scene object; equipped skills take it as their Owner.
    virtual eng::Object* sceneObject() = 0;
    // None for owners without skill animations.
    virtual IAnimationSkillManager* animationSkillManager() = 0;
};
