// Skill_ChargedShotStatic: spawns its projectile at once, lets it charge in
// place with a looping sound, and launches it _timeToCharge seconds later.
// Its template must not launch itself (applyImpulseOnAwake off).
#pragma once

#include <string>

#include "combat/projectile_spawner.h"
#include "skills/base_skill.h"

class Skill_ChargedShotStatic : public BaseSkill {
    ENG_TYPE(Skill_ChargedShotStatic, BaseSkill)
  public:
    ProjectileSpawner projectileManager;
    float _timeToCharge = 2;
    std::string chargeSoundEffectName;

    void Execute(const glm::vec3& originPos, const glm::vec3& forward, Damageable* target) override;

    static void Reflect(eng::Fields<Skill_ChargedShotStatic>& f) {
        f("projectileManager", &Skill_ChargedShotStatic::projectileManager)(
            "_timeToCharge", &Skill_ChargedShotStatic::_timeToCharge)(
            "chargeSoundEffectName", &Skill_ChargedShotStatic::chargeSoundEffectName);
    }
};
