// The sounds and haptic pulses of races, through the services kit (volume 1,
// no channel key, 0.03 s repeat interval).
#pragma once

#include <string>

namespace eng {
class World;
}
class KSBehaviour;

namespace RaceFeedback {
void Play(const eng::World& world, const std::string& name);
// Pitch uniform in 0.8..1.2 (drawn even without a sound manager).
void PlayVaried(eng::World& world, const std::string& name);
void SoftPulse(const eng::World& world);
// Three medium pulses, 0, 0.25 and 0.5 s from now (game time), on `owner`'s routines.
void CelebrationPulses(KSBehaviour& owner);
}  // namespace RaceFeedback
