/*
 * Fires one projectile within the call itself, after the base class's Execute, and then stops
 * counting as running.
 */
#include "skills/skill_single_shot.h"

void Skill_SingleShot::Execute(const glm::vec3& originPos, const glm::vec3& forward,
                               Damageable* target) {
    BaseSkill::Execute(originPos, forward, target);
    projectileFactory.Shoot(originPos, forward, TargetTransform(target), Owner());
    SetIsRunning(false);
    PlayShotSound();
}
