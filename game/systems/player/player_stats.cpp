/*
 * Moves a multiplier up or down without passing below its base, then raises one event shared by
 * all multipliers.
 */
#include "player/player_stats.h"

#include <algorithm>

eng::Event<StatType>& StatMult::OnAnyChange() {
    static eng::Event<StatType> e;
    return e;
}

void StatMult::Add(float multToAdd) {
    _currentValue = std::max(_baseValue, _currentValue + multToAdd);
    OnAnyChange().Invoke(_type);
}

// With base 1, removing 0.5 from 1.2 gives 1, not 0.7.
void StatMult::Remove(float multToRemove) {
    _currentValue = std::max(_baseValue, _currentValue - multToRemove);
    OnAnyChange().Invoke(_type);
}
