// AutoplayTargets: which enemy the autoplay bot goes for. An enemy that has
// the player within its sight comes first (it is the one shooting); else the
// nearest living enemy of the map, kept while it lives unless another gets
// much nearer; one that takes no damage for a long while (out of reach, out
// of sight) is set aside for a time so the bot tries the others.
#pragma once

#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "scene/ref.h"

class Damageable;
class Map;

class AutoplayTargets {
  public:
    // Seconds without damage before a target is set aside, and for how long.
    float patience = 20;
    float setAsideFor = 20;
    // A new enemy replaces the current one when nearer than this share of its distance.
    float switchRatio = 0.5f;

    // The target for this frame, or none when the map has no living enemy.
    Damageable* Choose(const Map& map, const glm::vec3& from, float now);
    void Forget();
    // How far an enemy sees: its widest trigger sphere (0 without one), the
    // distance a player learns it starts firing from.
    static float ReachOf(const Damageable& d);
    // Seconds since the current target last lost health (or was chosen).
    float StalledFor(float now) const { return now - lastProgress_; }

  private:
    bool SetAside(const Damageable* d, float now) const;
    // The nearest enemy other than `current` that sees the player at `from`.
    Damageable* NearestWatching(const Map& map, const glm::vec3& from, const Damageable* current,
                                float now) const;

    eng::Ref<Damageable> current_;
    float lastLife_ = 0;
    float lastProgress_ = 0;
    std::vector<std::pair<eng::Ref<Damageable>, float>> setAside_;  // with the time it ends
};
