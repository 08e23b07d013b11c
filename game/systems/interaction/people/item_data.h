// ItemData: a reward item a chest can show (its name and the kind of body
// element it dresses).
#pragma once

#include <string>

#include "core/ks_behaviour.h"

class ItemData : public KSBehaviour {
    ENG_TYPE(ItemData, KSBehaviour)
  public:
    std::string itemName;
    std::string dataElement = "Hair";

    static void Reflect(eng::Fields<ItemData>& f) {
        f("itemName", &ItemData::itemName)("dataElement", &ItemData::dataElement);
    }
};
