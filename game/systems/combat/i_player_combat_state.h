// What the damage code reads from the player without depending on the player
// code: the attack multiplier its shots carry and whether it is flying fast
// enough to break scenery. The player component implements it.
#pragma once

class IPlayerCombatState {
  public:
    virtual ~IPlayerCombatState() = default;
    // The current value of the player's attack multiplier (1 at the start).
    virtual float AttackMultiplierValue() const = 0;
    // In the Fly or FlyTurbo player state.
    virtual bool IsInFastFlight() const = 0;
};
