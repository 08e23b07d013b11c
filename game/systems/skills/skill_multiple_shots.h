// Skill_MultipleShots: a rapid burst. Shot k leaves k intervals after the
// effect fires, all from the origin, direction and target given then; the
// skill stops counting as running at once.
#pragma once

#include "combat/projectile_spawner.h"
#include "skills/base_skill.h"

class Skill_MultipleShots : public BaseSkill {
    ENG_TYPE(Skill_MultipleShots, BaseSkill)
  public:
    ProjectileSpawner projectileManager;
    int nbShots = 2;
    float delayBetweenShots = 0.075f;

    void Execute(const glm::vec3& originPos, const glm::vec3& forward, Damageable* target) override;

    static void Reflect(eng::Fields<Skill_MultipleShots>& f) {
        f("projectileManager", &Skill_MultipleShots::projectileManager)(
            "nbShots", &Skill_MultipleShots::nbShots)("delayBetweenShots",
                                                      &Skill_MultipleShots::delayBetweenShots);
    }
};
