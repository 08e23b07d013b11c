// ArmorSuit: on the root of a suit template, whose fifteen children are the
// pieces. `armorParts` names the piece of each body place; every piece
// carries the tag "ArmorPart", by which removal finds it on the body.
#pragma once

#include "armor/armor_suit_name.h"
#include "armor/ref_dictionary_fields.h"
#include "core/ks_behaviour.h"

class ArmorSuit : public KSBehaviour {
    ENG_TYPE(ArmorSuit, KSBehaviour)
  public:
    static constexpr const char* ARMOR_PART_TAG = "ArmorPart";

    EngineSerializedDictionary<ArmorSuitName, eng::Ref<eng::Object>> armorParts;

    // The piece for that place, or nothing.
    eng::Object* GetPart(ArmorSuitName name) const;

    // Authoring step: for each place in value order, the first direct child
    // whose name starts with the place's name joins the map (an existing
    // entry stays), and a line "<place> Bones | <child>" is logged.
    void SetDictionary();

    static void Reflect(eng::Fields<ArmorSuit>& f) { f("armorParts", &ArmorSuit::armorParts); }
};
