// Effects that outlive what made them: an explosion or giblets moved under
// the current map so that they play out after their source is gone.
#pragma once

namespace eng {
class Object;
class ParticleSystem;
class World;
}  // namespace eng

namespace CombatEffects {
// The current map's object, or none outside a level.
eng::Object* CurrentMapObject(const eng::World& world);
// Moves the effect under `parent` (a root when none), plays it when `play`,
// and destroys it once its last particle is over.
void Release(eng::ParticleSystem& vfx, eng::Object* parent, bool play);
}  // namespace CombatEffects
