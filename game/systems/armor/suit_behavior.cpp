#include "armor/suit_behavior.h"

void SuitBehavior::Wear(eng::Component& owner, ISuitWearer& wearer) {
    if (IsWorn() || Share() <= 0) return;
    _owner = eng::RefOf(&owner);
    _wearer = &wearer;
    _applied = Share();
    wearer.AddSuitBonus(Bonus(), _applied);
}

void SuitBehavior::TakeOff() {
    if (!IsWorn()) return;
    // The wearer may have gone first (the whole body destroyed at once).
    if (_owner.get() && _wearer) _wearer->RemoveSuitBonus(Bonus(), _applied);
    _applied = 0;
    _wearer = nullptr;
    _owner = {};
}

void SuitBehavior::OnDestroy() {
    KSBehaviour::OnDestroy();
    TakeOff();
}
