// ArmorSetter: flies the suit's pieces onto the body's bones and drops them
// off again. First form: it only counts the calls; the assembly comes with
// the armor work.
#pragma once

#include "core/ks_behaviour.h"

class ArmorSetter : public KSBehaviour {
    ENG_TYPE(ArmorSetter, KSBehaviour)
  public:
    void SetPartArmorToBones() { ++assemblies; }
    void UnEquipArmor() { ++removals; }

    int assemblies = 0;
    int removals = 0;
};
