/*
 * Registers the quest model and its screen components, one call per type. A further type that
 * content files should name needs its own line here.
 */
#include "quests/register_quests_types.h"

#include "quests/quest.h"
#include "quests/quest_inventory.h"
#include "quests/screens/ui_btn_quests.h"
#include "quests/screens/ui_quest.h"
#include "quests/screens/ui_quest_objective.h"
#include "quests/screens/ui_window_quest.h"

void RegisterQuestsTypes(eng::TypeRegistry& types) {
    types.Register<QuestInventory>();
    types.Register<Quest>();
    types.Register<UIWindowQuest>();
    types.Register<UIQuest>();
    types.Register<UIQuestObjective>();
    types.Register<UIBtnQuests>();
}
