// Skill_SingleShot: one projectile per use.
#pragma once

#include "combat/projectile_spawner.h"
#include "skills/base_skill.h"

class Skill_SingleShot : public BaseSkill {
    ENG_TYPE(Skill_SingleShot, BaseSkill)
  public:
    ProjectileSpawner projectileFactory;

    void Execute(const glm::vec3& originPos, const glm::vec3& forward, Damageable* target) override;

    // Only the spawner is exposed as a field; the origin, direction, target and owner are handed
    // to it by Execute at each shot.
    static void Reflect(eng::Fields<Skill_SingleShot>& f) {
        f("projectileFactory", &Skill_SingleShot::projectileFactory);
    }
};
