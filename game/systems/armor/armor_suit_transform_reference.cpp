/*
 * Turns a body place into its bone's transform, giving null when the entry or its object is
 * absent.
 */
#include "armor/armor_suit_transform_reference.h"

eng::Transform* ArmorSuitTransformReference::GetTransformFromBone(
    ArmorSuitName armorSuitName) const {
    auto it = bonesTransformRef.find(armorSuitName);
    if (it == bonesTransformRef.end()) return nullptr;
    eng::Object* bone = it->second.get();
    return bone ? &bone->transform() : nullptr;
}
