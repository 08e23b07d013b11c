// ISuitWearer: whoever a suit's bonus raises. The armor cannot see the
// player's stats; the wearer says which multiplier each bonus moves.
#pragma once

enum class SuitBonus { Attack, FlySpeed, Health };

class ISuitWearer {
  public:
    virtual void AddSuitBonus(SuitBonus bonus, float share) = 0;
    virtual void RemoveSuitBonus(SuitBonus bonus, float share) = 0;

  protected:
    ~ISuitWearer() = default;
};
