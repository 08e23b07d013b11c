/*
 * Maps body places to suit pieces: SetDictionary pairs children with places by name prefix, and
 * GetPart reads the result without ever adding an entry.
 */
#include "armor/armor_suit.h"

#include <string>

#include "core/utils/ks_scene_object_extensions.h"

eng::Object* ArmorSuit::GetPart(ArmorSuitName name) const {
    auto it = armorParts.find(name);
    return it == armorParts.end() ? nullptr : it->second.get();
}

void ArmorSuit::SetDictionary() {
    for (ArmorSuitName name : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        const std::string place(EnumName(name));
        // The lookup itself reports a missing child.
        eng::Object* child =
            KsSceneObjectExtensions::GetChildObjectByNameStart(gameObject(), place);
        // A place without a matching child gains no entry, rather than an empty one.
        if (child) armorParts.try_emplace(name, eng::RefOf(child));
        world().log().Info(place + " Bones | " + (child ? child->name() : std::string()));
    }
    armorParts.OnBeforeSerialize();
}
