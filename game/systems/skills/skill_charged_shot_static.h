// Skill_ChargedShotStatic: spawns its projectile at once, lets it charge in
// place with a looping sound, and launches it _timeToCharge seconds later.
// Its template must not launch itself (applyImpulseOnAwake off).
#pragma once

#include <string>
#include <vector>

#include "combat/projectile_spawner.h"
#include "scene/ref_fields.h"
#include "skills/base_skill.h"

class Skill_ChargedShotStatic : public BaseSkill {
    ENG_TYPE(Skill_ChargedShotStatic, BaseSkill)
  public:
    ProjectileSpawner projectileManager;
    float _timeToCharge = 2;
    std::string chargeSoundEffectName;

    void Execute(const glm::vec3& originPos, const glm::vec3& forward, Damageable* target) override;

    // Shots still charging: their release has not come yet.
    size_t chargingCount() const { return _charging.size(); }

    // Deactivated or destroyed (its owner killed, the slot re-equipped), the
    // skill's releases never come: its charging shots and their sound go now.
    void OnDisable() override;

    static void Reflect(eng::Fields<Skill_ChargedShotStatic>& f) {
        f("projectileManager", &Skill_ChargedShotStatic::projectileManager)(
            "_timeToCharge", &Skill_ChargedShotStatic::_timeToCharge)(
            "chargeSoundEffectName", &Skill_ChargedShotStatic::chargeSoundEffectName);
    }

  private:
    void Release(const eng::Ref<Projectile>& shot);
    void DropCharging();

    // Each charging shot with its own handle, so that one released or gone
    // is told from the others.
    struct Charging {
        int id;
        eng::Ref<Projectile> shot;
    };
    std::vector<Charging> _charging;
    int _nextCharge = 0;
};
