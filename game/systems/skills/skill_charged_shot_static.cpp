/*
 * Spawns a shot at once and launches it from a delayed callback; the list of charging shots tells
 * OnDisable which ones still have to be discarded.
 */
#include "skills/skill_charged_shot_static.h"

#include <algorithm>

#include "combat/combat_sounds.h"
#include "combat/projectile.h"

void Skill_ChargedShotStatic::Execute(const glm::vec3& originPos, const glm::vec3& forward,
                                      Damageable* target) {
    BaseSkill::Execute(originPos, forward, target);
    eng::Ref<Projectile> shot =
        eng::RefOf(projectileManager.Shoot(originPos, forward, TargetTransform(target), Owner()));
    // Charges can overlap: with the default cooldown of 1 second and charge of 2, a second shot
    // may start before the first is released.
    const int id = ++_nextCharge;
    _charging.push_back({id, shot});
    CombatSounds::PlayLoop(world(), chargeSoundEffectName);
    InvokeCallback(_timeToCharge, [this, id, shot] {
        // Taken off the list before launch, so a later OnDisable does not discard a shot in
        // flight.
        std::erase_if(_charging, [id](const Charging& c) { return c.id == id; });
        Release(shot);
    });
    // Ends the skill's run now, so the manager can start another while this shot still charges.
    SetIsRunning(false);
}

void Skill_ChargedShotStatic::Release(const eng::Ref<Projectile>& shot) {
    // A shot that expired or hit something while charging only switches the sounds.
    if (Projectile* p = shot.get()) p->ApplyImpulse();
    CombatSounds::Stop(world(), chargeSoundEffectName);
    PlayShotSound();
}

void Skill_ChargedShotStatic::OnDisable() {
    BaseSkill::OnDisable();
    // At the end of the run the sounds and shots go with everything else.
    if (!world().quitting()) DropCharging();
    _charging.clear();
}

void Skill_ChargedShotStatic::DropCharging() {
    if (_charging.empty()) return;
    for (const Charging& c : _charging)
        if (Projectile* p = c.shot.get()) p->Discard();
    _charging.clear();
    CombatSounds::Stop(world(), chargeSoundEffectName);
}
