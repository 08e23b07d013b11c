/*
 * Queues the burst as one delayed callback per shot, each working from values copied when the
 * skill was used.
 */
#include "skills/skill_multiple_shots.h"

#include "combat/damageable.h"

void Skill_MultipleShots::Execute(const glm::vec3& originPos, const glm::vec3& forward,
                                  Damageable* target) {
    const glm::vec3 origin = originPos;
    const glm::vec3 dir = forward;
    const eng::Ref<Damageable> aim = eng::RefOf(target);
    BaseSkill::Execute(originPos, forward, target);
    // With nbShots = 2 and a delay of 0.075 s, k = 2 waits 0.15 s and k = 1 waits 0.075 s; a count
    // of zero queues nothing.
    for (int k = nbShots; k >= 1; --k) {
        InvokeCallback(float(k) * delayBetweenShots, [this, origin, dir, aim] {
            // A target gone meanwhile leaves this shot without one.
            projectileManager.Shoot(origin, dir, TargetTransform(aim.get()), Owner());
            PlayShotSound();
        });
    }
    SetIsRunning(false);
}
