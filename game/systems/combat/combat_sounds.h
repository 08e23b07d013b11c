// The sound and haptic calls that damage, projectiles and skills share; all go
// through the services kit, with no channel key and a 0.03 s repeat interval.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace CombatSounds {
// Volume 1, a pitch drawn uniformly in [0.8, 1.2]. Nothing for an empty name.
void PlayVaried(eng::World& world, const std::string& name);
// Volume 1, pitch 1, looping until Stop.
void PlayLoop(const eng::World& world, const std::string& name);
void Stop(const eng::World& world, const std::string& name);
void LightImpact(const eng::World& world);
}  // namespace CombatSounds
