/*
 * Adds the chest, conversation and quest behaviours to the type registry it is given, one call per
 * type. A new behaviour of this group needs its own line here before content can name it.
 */
#include "interaction/register_interaction_types.h"

#include "interaction/chests/armor_chest_rewards.h"
#include "interaction/chests/chest.h"
#include "interaction/chests/ui_chest_rewarded.h"
#include "interaction/interractable.h"
#include "interaction/people/bubble.h"
#include "interaction/people/conversation.h"
#include "interaction/people/conversation_manager.h"
#include "interaction/people/item_data.h"
#include "interaction/people/people.h"
#include "interaction/quest_feed_link.h"
#include "interaction/quests/quest_giver.h"
#include "interaction/quests/ui_quest_giver.h"
#include "quests/quest.h"
#include "reflect/reflect.h"

// Quest is not registered here, yet its header is included: QuestGiver reflects a list of Quest
// pointers, and its own header only forward-declares the type.
void RegisterInteractionTypes(eng::TypeRegistry& types) {
    types.Register<Interractable>();
    types.Register<ArmorChestRewards>();
    types.Register<Chest>();
    types.Register<UIChestRewarded>();
    types.Register<People>();
    types.Register<Conversation>();
    types.Register<Bubble>();
    types.Register<ConversationManager>();
    types.Register<ItemData>();
    types.Register<QuestFeedLink>();
    types.Register<QuestGiver>();
    types.Register<UIQuestGiver>();
}
