// ISkill and BaseSkill: a small component that, when executed, fires
// projectiles from a given origin along a given direction, optionally at a
// target. Each carries its own cooldown, which starts when the effect fires.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "skills/cooldown_component.h"
#include "skills/e_anim_skill_type.h"
#include "skills/e_skill.h"

class Damageable;

class ISkill {
  public:
    virtual ~ISkill() = default;
    virtual eng::Object* Owner() const = 0;
    virtual void SetOwner(eng::Object* owner) = 0;
    virtual bool IsRunning() const = 0;
    virtual void SetIsRunning(bool running) = 0;
    virtual void Execute(const glm::vec3& /*originPos*/, const glm::vec3& /*forward*/,
                         Damageable* /*target*/) {}
};

class BaseSkill : public KSBehaviour, public ISkill {
    ENG_TYPE(BaseSkill, KSBehaviour)
  public:
    EAnimSkillType _animSkillType = EAnimSkillType::NONE;
    ESkill SkillEnum = ESkill::NONE;
    CooldownComponent cooldownComponent;
    std::string shootSoundEffectName;

    EAnimSkillType animSkillType() const { return _animSkillType; }
    void SetSkillEnum(ESkill skill) { SkillEnum = skill; }

    eng::Object* Owner() const override { return _owner.get(); }
    void SetOwner(eng::Object* owner) override { _owner = eng::RefOf(owner); }
    bool IsRunning() const override { return _isRunning; }
    void SetIsRunning(bool running) override { _isRunning = running; }

    // Ready once cooldownTime or more has passed since the last use.
    bool HasCooldowned() const;
    float GetCooldownRatio() const;

    // The step every skill runs first: a light haptic, then the cooldown starts.
    void Execute(const glm::vec3& originPos, const glm::vec3& forward, Damageable* target) override;

    // Pending shots belong to the instance and go with it.
    void OnDestroy() override;

    static void Reflect(eng::Fields<BaseSkill>& f) {
        f("_animSkillType", &BaseSkill::_animSkillType)("SkillEnum", &BaseSkill::SkillEnum)(
            "cooldownComponent", &BaseSkill::cooldownComponent)("shootSoundEffectName",
                                                                &BaseSkill::shootSoundEffectName);
    }

  protected:
    float Now() const;
    // The shot sound: volume 1, pitch in [0.8, 1.2].
    void PlayShotSound();
    static const eng::Transform* TargetTransform(Damageable* target);

  private:
    eng::Ref<eng::Object> _owner;
    bool _isRunning = false;
};
