/*
 * New shots are copied from a template and prepared before the caller gets them. Shoot sets the
 * rotation, owner and aim on the copy; the projectile's own Start later pushes it along the
 * forward direction it finds, so these must be settled first.
 */
#include "combat/projectile_spawner.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/damageable.h"
#include "combat/missile.h"
#include "combat/projectile.h"
#include "scene/world.h"

glm::quat LookRotationOf(const glm::vec3& direction) {
    const float len = glm::length(direction);
    if (len < 1e-5f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = direction / len;
    // Close to vertical, +Y would be nearly parallel to f and their cross product nearly zero, so
    // +Z takes its place.
    const glm::vec3 up = std::abs(f.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Left-handed, +Z forward: the rotation that takes +Z to f and +Y towards up.
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

Projectile* ProjectileSpawner::Shoot(const glm::vec3& originPos, const glm::vec3& direction,
                                     const eng::Transform* target, eng::Object* owner) const {
    if (!projectile) return nullptr;
    eng::World& world = projectile->world();
    eng::Object* copy =
        world.Instantiate(*projectile, originPos, LookRotationOf(direction), nullptr);
    auto* p = copy ? copy->GetComponent<Projectile>() : nullptr;
    if (!p) {
        world.log().Error("[ProjectileSpawner] " + projectile->name() + " carries no Projectile");
        // The copy is already in the world, so a useless one has to be removed here.
        if (copy) world.Destroy(copy);
        return nullptr;
    }
    p->Owner = eng::RefOf(owner);
    // Replaces the rotation made from `direction`.
    if (target) p->LookAtTarget(target);
    if (auto* m = dynamic_cast<Missile*>(p))
        m->SetShooterTarget(target ? target->object().GetComponent<Damageable>() : nullptr);
    return p;
}
