#include "interaction/register_interaction_types.h"

#include "interaction/chests/armor_chest_rewards.h"
#include "interaction/chests/chest.h"
#include "interaction/chests/ui_chest_rewarded.h"
#include "interaction/interractable.h"
#include "reflect/reflect.h"

void RegisterInteractionTypes(eng::TypeRegistry& types) {
    types.Register<Interractable>();
    types.Register<ArmorChestRewards>();
    types.Register<Chest>();
    types.Register<UIChestRewarded>();
}
