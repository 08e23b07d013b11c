/*
 * Turns the damage of an enemy's first skill into the distance the bot keeps from it. BurstOf
 * works out that damage from the skill's projectile, KeepOffFor weighs it against the life left,
 * and GrowByDanger adds the result to each threat's reach. It adds in place, so a second run on
 * the same list widens the reaches again.
 */
#include "autoplay/autoplay_danger.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/damageable.h"
#include "combat/projectile.h"
#include "combat/projectile_spawner.h"
#include "scene/object.h"
#include "skills/base_skill.h"
#include "skills/skill_charged_shot_static.h"
#include "skills/skill_manager.h"
#include "skills/skill_multiple_shots.h"
#include "skills/skill_single_shot.h"

namespace autoplay {
namespace {
float DamageOf(const ProjectileSpawner& spawner) {
    const Projectile* p =
        spawner.projectile ? spawner.projectile->GetComponent<Projectile>() : nullptr;
    return p ? p->damage : 0;
}
}  // namespace

float BurstOf(const Damageable& enemy) {
    const SkillManager* skills = enemy.gameObject().GetComponent<SkillManager>();
    const BaseSkill* s = skills ? skills->GetSkill(0) : nullptr;
    if (!s) return 0;
    // A shot count of zero or less still counts as one shot.
    if (auto* many = dynamic_cast<const Skill_MultipleShots*>(s))
        return DamageOf(many->projectileManager) * float(std::max(1, many->nbShots));
    if (auto* one = dynamic_cast<const Skill_SingleShot*>(s))
        return DamageOf(one->projectileFactory);
    if (auto* charged = dynamic_cast<const Skill_ChargedShotStatic*>(s))
        return DamageOf(charged->projectileManager);
    return 0;
}

float KeepOffFor(float burst, float life, float most) {
    if (burst <= 0) return 0;
    if (life <= 0) return most;
    // With most 12, a burst of 25 against 100 life gives 3; from 100 up it stays 12.
    return most * std::min(1.f, burst / life);
}

const Threat* LethalAround(const std::vector<Threat>& threats, const glm::vec3& at, float lethal,
                           float margin) {
    const Threat* worst = nullptr;
    float deepest = 0;
    for (const Threat& t : threats) {
        const float depth = t.reach + margin - glm::distance(t.at, at);
        // Reach 30 plus margin 2 at distance 25 is 7 deep; standing exactly on the edge does not
        // count.
        if (depth > deepest && t.who && BurstOf(*t.who) >= lethal) deepest = depth, worst = &t;
    }
    return worst;
}

void GrowByDanger(std::vector<Threat>& threats, float life, float most) {
    for (Threat& t : threats)
        if (t.who) t.reach += KeepOffFor(BurstOf(*t.who), life, most);
}

}  // namespace autoplay
