/*
 * Gives skills their cooldown and sound; readiness, ratio and last use all read the same game
 * clock, so they stay comparable.
 */
#include "skills/base_skill.h"

#include "combat/combat_sounds.h"
#include "combat/damageable.h"

float BaseSkill::Now() const {
    return world().time().time;
}

bool BaseSkill::HasCooldowned() const {
    return !cooldownComponent.IsOnCooldown(Now());
}

float BaseSkill::GetCooldownRatio() const {
    return cooldownComponent.GetCooldownRatio(Now());
}

void BaseSkill::Execute(const glm::vec3&, const glm::vec3&, Damageable*) {
    CombatSounds::LightImpact(world());
    cooldownComponent.MarkAsUsed(Now());
}

void BaseSkill::OnDestroy() {
    KSBehaviour::OnDestroy();
    world().routines().StopAll(this);
}

void BaseSkill::PlayShotSound() {
    CombatSounds::PlayVaried(world(), shootSoundEffectName);
}

// A null target passes through as null, so callers can hand over an optional target unchecked.
const eng::Transform* BaseSkill::TargetTransform(Damageable* target) {
    return target ? &target->transform() : nullptr;
}
