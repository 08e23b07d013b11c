/*
 * Enters the armor components, the suit data asset and the suit bonuses in the type registry, then
 * names one physics layer.
 */
#include "armor/register_armor_types.h"

#include "armor/armor_setter.h"
#include "armor/armor_suit.h"
#include "armor/armor_suit_data.h"
#include "armor/armor_suit_handler.h"
#include "armor/armor_suit_transform_reference.h"
#include "armor/suit_behavior.h"
#include "physics/layer_mask.h"

void RegisterArmorTypes(eng::TypeRegistry& types) {
    types.Register<ArmorSuit>();
    types.Register<ArmorSuitData>();
    types.Register<ArmorSuitTransformReference>();
    types.Register<ArmorSetter>();
    types.Register<ArmorSuitHandler>();
    types.Register<SuitBehavior>();
    types.Register<SuitBehavior_Attack>();
    types.Register<SuitBehavior_FlySpeed>();
    types.Register<SuitBehavior_Health>();
    // The slot number comes from this module's header and the name from ArmorSetter, so neither is
    // spelled out a second time here.
    eng::LayerMask::SetLayerName(kNoPlayerCollisionLayer, ArmorSetter::NO_PLAYER_COLLISION_LAYER);
}
