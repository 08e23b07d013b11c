#include "quests/register_quests_types.h"

#include "quests/quest_inventory.h"

void RegisterQuestsTypes(eng::TypeRegistry& types) {
    types.Register<QuestInventory>();
}
