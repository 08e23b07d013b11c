// ArmorSuitHandler: the player's armor switch: worn or not, and the
// thrusters. First form: the flags the movement states read and set; the
// suit data and effects come with the armor work.
#pragma once

#include "armor/armor_setter.h"
#include "core/ks_behaviour.h"
#include "events/event.h"

class ArmorSuitHandler : public KSBehaviour {
    ENG_TYPE(ArmorSuitHandler, KSBehaviour)
  public:
    // Raised each time the armor is put on.
    eng::Event<> OnEquip_Armor;
    eng::Ref<ArmorSetter> _armorSetter;

    bool IsWearingArmor() const { return _isWearingArmor; }
    bool AreBoostersActive() const { return _areBoostersActives; }

    // True: put the armor on (counts as worn at once, while its pieces fly);
    // false: take it off.
    void EquipArmor(bool enable);
    void ActivateBoosters(bool enable);

    static void Reflect(eng::Fields<ArmorSuitHandler>& f) {
        f("_armorSetter", &ArmorSuitHandler::_armorSetter);
    }

  private:
    bool _isWearingArmor = false;
    bool _areBoostersActives = false;
};
