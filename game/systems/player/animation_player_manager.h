// AnimationPlayerManager: drives the player's animator from the movement
// (the smoothed move direction relative to the body, the vertical and
// horizontal speeds, the speed of the previous frame), keeps the alternating
// shooting hand, and tells the skills where shots start and where they go.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "anim/animator.h"
#include "core/ks_behaviour.h"
#include "player/e_side.h"
#include "skills/i_animated_skill_user.h"

class StateControllerManager;

class AnimationPlayerManager : public KSBehaviour, public IAnimationSkillManager {
    ENG_TYPE(AnimationPlayerManager, KSBehaviour)
  public:
    // How fast the smoothed move input follows its target, per second.
    static constexpr float kMoveLerpRate = 4;
    // Slower than this (units per second) the body counts as standing.
    static constexpr float kStandingSpeed = 1e-3f;

    // Found among the children when not set.
    eng::Ref<eng::Animator> _animator;
    // The player's controller machine, taken on the first frame.
    eng::Ref<StateControllerManager> controllerManager;
    glm::vec2 moveInputLerped{0};
    // The current controller state's velocity at the end of the previous frame.
    glm::vec3 oldVelocity{0};
    // The hands: 0 the left, 1 the right.
    std::vector<eng::Ref<eng::Object>> _listHandTransform;

    eng::Animator* Animator() const { return _animator.get(); }
    const glm::vec3& OldVelocity() const { return oldVelocity; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The movement parameters of one frame.
    void ProcessMoveAnimation();

    bool StartAnimSkill(EAnimSkillType type) override;
    glm::vec3 GetSkillOrigin(EAnimSkillType type) override;
    glm::vec3 GetSkillForward(EAnimSkillType type) override;

    void SetShootSide(ESide side);
    ESide GetCurrentShootSide() const;
    void ChangeShootSide();
    // Nothing when the list has no entry for that side.
    eng::Object* GetHand(ESide side) const;

    static void Reflect(eng::Fields<AnimationPlayerManager>& f) {
        f("_animator", &AnimationPlayerManager::_animator)(
            "_listHandTransform", &AnimationPlayerManager::_listHandTransform);
    }

  private:
    glm::vec3 ControllerVelocity() const;
};
