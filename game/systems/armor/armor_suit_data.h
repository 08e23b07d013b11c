// ArmorSuitData: one armor as authored: the suit template cloned when it is
// put on, its kind, the kind's display name and its icon. Whether the armor
// has been won is a stored flag of its kind.
#pragma once

#include <memory>
#include <string>

#include "armor/armor_suit_type.h"
#include "resources/asset.h"
#include "scene/ref_fields.h"

class ArmorSuit;

class ArmorSuitData : public eng::Asset {
    ENG_TYPE(ArmorSuitData, eng::Asset)
  public:
    static constexpr const char* ARMOR_KEY = "ARMOR";

    // The suit template (its root carries the ArmorSuit).
    std::shared_ptr<eng::Object> armorSuit;
    ArmorSuitType armorType = ArmorSuitType::None;
    std::string armorTypeName;
    // Interface sprite name (see the interface's sprite cache).
    std::string armorIcon;

    // The ArmorSuit on the template's root, or nothing.
    ArmorSuit* suit() const;

    // The store key of this kind's flag: "ARMOR" + the kind's name.
    std::string UnlockKey() const;
    // False when the flag was never written (or `world` has no save data).
    bool GetArmorUnlocked(const eng::World& world) const;
    // The basic armor (kind None) always stores true.
    void SetArmorUnlocked(const eng::World& world, bool isUnlocked) const;
    bool isUnlocked(const eng::World& world) const { return GetArmorUnlocked(world); }
    void setIsUnlocked(const eng::World& world, bool value) const {
        SetArmorUnlocked(world, value);
    }

    static void Reflect(eng::Fields<ArmorSuitData>& f) {
        f("armorSuit", &ArmorSuitData::armorSuit)("armorType", &ArmorSuitData::armorType);
        f("armorTypeName", &ArmorSuitData::armorTypeName)("armorIcon", &ArmorSuitData::armorIcon);
    }
};
