// The state dump's quest sections: the player's quests with each
// objective's progress, and the conversation on screen.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

// [{"guid", "title", "active", "complete", "claimed", "reward" (its nuts, or
// null), "objectives": [{"text",
// "progress", "target", "complete"}]}] in inventory order; null without an inventory.
nlohmann::json QuestsDump(eng::World& world);
// {"people", "bubble", "text", "typed", "total", "answers"}; null when no one talks.
nlohmann::json ConversationDump(eng::World& world);
// {"guid", "goal", "reward"} of the quest giver's panel while it is open; else null.
nlohmann::json QuestOfferDump(eng::World& world);
