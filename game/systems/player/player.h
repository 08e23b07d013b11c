// Player: the health side of the player character. Starts with a life
// maximum of 1 until the scene sets its own, and wakes with full life.
#pragma once

#include "combat/damageable.h"
#include "core/execution_order.h"

class Player : public Damageable {
    ENG_TYPE(Player, Damageable)
  public:
    int executionOrder() const override { return ExecutionOrder::kEarly; }
    // The base wake, then life = life maximum.
    void Awake() override { Damageable::Awake(); }
};
