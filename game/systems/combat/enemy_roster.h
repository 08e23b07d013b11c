// EnemyRoster: the current map's live enemies as combat sees them. The map
// (in the game flow above) keeps them; enemies enter it when they wake and
// leave it when they die.
#pragma once

#include <vector>

#include "scene/ref.h"

namespace eng {
class Object;
}
class Damageable;

class EnemyRoster {
  public:
    virtual void AddEnemy(Damageable* enemy) = 0;
    virtual const std::vector<eng::Ref<Damageable>>& listEnemies() const = 0;
    // Where spawners put new enemies (may be none).
    virtual eng::Object* enemiesParent() const = 0;
    // The map's own object: loose effects of a fight end up under it.
    virtual eng::Object& mapObject() = 0;

  protected:
    ~EnemyRoster() = default;
};
