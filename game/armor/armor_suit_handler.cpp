/*
 * Keeps the worn and booster flags and passes armor changes on to the ArmorSetter, if one is set.
 */
#include "armor/armor_suit_handler.h"

void ArmorSuitHandler::EquipArmor(bool enable) {
    if (!enable) {
        if (ArmorSetter* s = _armorSetter.get()) s->UnEquipArmor();
        _isWearingArmor = false;
        return;
    }
    // Already worn: no second assembly, no repeated event.
    if (_isWearingArmor) return;
    if (ArmorSetter* s = _armorSetter.get()) s->SetPartArmorToBones();
    _isWearingArmor = true;
    OnEquip_Armor.Invoke();
}

void ArmorSuitHandler::ActivateBoosters(bool enable) {
    if (enable == _areBoostersActives) return;
    _areBoostersActives = enable;
}
