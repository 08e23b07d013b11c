/*
 * Hands the drop source, the piece and its companion to the caller's type registry.
 */
#include "combat/drops/register_drop_types.h"

#include "combat/drops/dropable.h"
#include "combat/drops/item_drops.h"
#include "combat/drops/pet_follower.h"
#include "reflect/reflect.h"

void RegisterDropTypes(eng::TypeRegistry& t) {
    t.Register<ItemDrops>();
    t.Register<Dropable>();
    t.Register<PetFollower>();
}
