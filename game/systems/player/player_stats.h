// The player's stat multipliers: StatType names them, StatMult is one
// multiplier that never falls below its base, PlayerStats holds the three.
// Every change of any multiplier is announced on StatMult::OnAnyChange.
#pragma once

#include <cstdint>

#include "events/event.h"

enum class StatType : std::int32_t { NONE = 0, FlySpeed = 1, Health = 2, Attack = 3 };

class StatMult {
  public:
    StatMult(float baseValue, StatType type)
        : _baseValue(baseValue), _currentValue(baseValue), _type(type) {}

    // Raised after every change of any multiplier of the game.
    static eng::Event<StatType>& OnAnyChange();

    float Value() const { return _currentValue; }
    StatType type() const { return _type; }
    void Add(float multToAdd);
    void Remove(float multToRemove);

  private:
    float _baseValue;
    float _currentValue;
    StatType _type;
};

struct PlayerStats {
    StatMult flySpeedMultiplier{1, StatType::FlySpeed};
    StatMult healthMultiplier{1, StatType::Health};
    StatMult attackMultiplier{1, StatType::Attack};
};
