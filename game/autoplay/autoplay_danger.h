// How much an enemy's fire hurts, as a player learns it from being hit: the
// damage of one use of its weapon (a helicopter's salvo is four missiles).
// The bot keeps farther out of the reach of enemies whose one salvo takes a
// large share of its life, and does not enter it at all when the salvo
// could kill: one salvo fired as it brushes their reach homes in on it.
#pragma once

#include <vector>

#include "autoplay/autoplay_standoff.h"

class Damageable;

namespace autoplay {

// The damage one use of `enemy`'s first skill deals when every shot hits.
float BurstOf(const Damageable& enemy);

// The distance to keep beyond the reach of an enemy whose salvo deals
// `burst`, for a player with `life` left: up to `most` as the salvo nears the life.
float KeepOffFor(float burst, float life, float most);

// The threat nearest to being escaped from whose salvo deals at least
// `lethal` and whose reach (grown by `margin`) holds `at`; none when there is none.
const Threat* LethalAround(const std::vector<Threat>& threats, const glm::vec3& at, float lethal,
                           float margin);

// Grows each threat's reach by what its salvo asks for `life`.
void GrowByDanger(std::vector<Threat>& threats, float life, float most);

}  // namespace autoplay
