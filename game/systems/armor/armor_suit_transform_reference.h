// ArmorSuitTransformReference: on the player's body, the bone where each
// armor piece sits, by body place.
#pragma once

#include "armor/armor_suit_name.h"
#include "armor/ref_dictionary_fields.h"
#include "core/ks_behaviour.h"

class ArmorSuitTransformReference : public KSBehaviour {
    ENG_TYPE(ArmorSuitTransformReference, KSBehaviour)
  public:
    EngineSerializedDictionary<ArmorSuitName, eng::Ref<eng::Object>> bonesTransformRef;

    // The bone for that place, or nothing when the map has no (live) entry.
    eng::Transform* GetTransformFromBone(ArmorSuitName armorSuitName) const;

    static void Reflect(eng::Fields<ArmorSuitTransformReference>& f) {
        f("bonesTransformRef", &ArmorSuitTransformReference::bonesTransformRef);
    }
};
