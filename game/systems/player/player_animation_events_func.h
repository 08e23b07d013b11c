// PlayerAnimationEventsFunc: on the body with the animator, the target of
// the events placed on the body's clips: the landing impact, the switch of
// shooting hand, the firing frame of a shot, and footsteps.
#pragma once

#include <memory>

#include "anim/animator.h"
#include "core/ks_behaviour.h"

class Damageable;

class PlayerAnimationEventsFunc : public KSBehaviour {
    ENG_TYPE(PlayerAnimationEventsFunc, KSBehaviour)
  public:
    // The dust of a hard landing.
    std::shared_ptr<eng::Object> vfxLandImpactTemplate;
    // How many numbered footstep sounds there are ("Footstep_Concrete1" ...).
    static constexpr int kFootstepVariants = 4;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SpawnVFXLandImpact();
    void SwitchShootSide();
    void StartSkill();
    void PlayFootstep();

    static void Reflect(eng::Fields<PlayerAnimationEventsFunc>& f) {
        f("vfxLandImpactTemplate", &PlayerAnimationEventsFunc::vfxLandImpactTemplate);
    }

  private:
    eng::Ref<eng::Animator> _animator;
};
