/*
 * Creates the projectile at once but holds back its impulse until the charge time has passed, with
 * a looping sound meanwhile. The delayed callback then launches it and plays the shot sound.
 */
#include "skills/skill_charged_shot_static.h"

#include "combat/combat_sounds.h"
#include "combat/projectile.h"

void Skill_ChargedShotStatic::Execute(const glm::vec3& originPos, const glm::vec3& forward,
                                      Damageable* target) {
    BaseSkill::Execute(originPos, forward, target);
    eng::Ref<Projectile> shot =
        eng::RefOf(projectileManager.Shoot(originPos, forward, TargetTransform(target), Owner()));
    CombatSounds::PlayLoop(world(), chargeSoundEffectName);
    InvokeCallback(_timeToCharge, [this, shot] {
        // A shot that expired or hit something while charging only switches the sounds.
        if (Projectile* p = shot.get()) p->ApplyImpulse();
        CombatSounds::Stop(world(), chargeSoundEffectName);
        PlayShotSound();
    });
    // Reached before the charge ends: the skill stops counting as running while its callback is
    // still pending.
    SetIsRunning(false);
}
