// What the heavy enemies' death sequences share: the camera shake and the
// explosion, a damage zone with no owner left under the current map so that
// it hurts everything in reach, the player and other enemies alike.
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace eng {
class Object;
class World;
}  // namespace eng
class DamageZone;

namespace EnemyExplosion {
// Shakes the player's camera (nothing without one).
void CamShake(const eng::World& world, float duration, float strength);
// A copy of `zoneTemplate` at `position`, unrotated, under the current map
// (a root outside a level), set up with the three values; none without a
// usable template. Plays "ExplosionFire" at a varied pitch.
DamageZone* Spawn(eng::World& world, const std::shared_ptr<eng::Object>& zoneTemplate,
                  const glm::vec3& position, float damage, float duration, float radius);
}  // namespace EnemyExplosion
