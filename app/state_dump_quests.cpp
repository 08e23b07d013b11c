/*
 * Describes the quest side of the game in three separate sections: the inventory's quests, the
 * conversation and the quest giver's open panel. Quests are read from their data, with each
 * objective turned into JSON by a shared helper. The conversation and the offer are read from the
 * interface objects, so they follow what those hold at the moment of the dump. Each section is
 * null when its source is missing.
 */
#include "state_dump_quests.h"

#include "interaction/people/bubble.h"
#include "interaction/people/conversation.h"
#include "interaction/people/people.h"
#include "interaction/quests/ui_quest_giver.h"
#include "quests/objective_kill_int_entity_id.h"
#include "quests/objective_pickup.h"
#include "quests/quest.h"
#include "quests/quest_inventory.h"
#include "scene/world.h"

namespace {
// Only kill and pickup objectives carry numbers. Any other kind keeps "progress" and "target"
// null, and its text and completion flag are still written. A kill objective with 3 of 5 done
// gives progress 3 and target 5.
nlohmann::json ObjectiveDump(const BaseQuestObjective& o) {
    nlohmann::json progress = nullptr, target = nullptr;
    if (auto* kill = dynamic_cast<const ObjectiveKillIntEntityID*>(&o)) {
        progress = kill->totalKilled;
        target = kill->nbToKill;
    } else if (auto* pickup = dynamic_cast<const ObjectivePickup*>(&o)) {
        progress = pickup->_totalPickedUp;
        target = pickup->_nbToPickup;
    }
    return {{"text", o.GetObjectiveProgressionText()},
            {"progress", progress},
            {"target", target},
            {"complete", o.isComplete}};
}
}  // namespace

nlohmann::json QuestsDump(eng::World& world) {
    QuestInventory* inv = QuestInventory::Instance(world);
    if (!inv) return nullptr;
    nlohmann::json quests = nlohmann::json::array();
    for (auto& q : inv->quests()) {
        nlohmann::json objectives = nlohmann::json::array();
        // Empty objective entries are skipped, so positions in the output can differ from those in
        // the quest.
        for (auto& o : q->objectives)
            if (o) objectives.push_back(ObjectiveDump(*o));
        quests.push_back({{"guid", q->guid},
                          {"title", q->Title},
                          {"active", q->isActive},
                          {"complete", q->isComplete},
                          {"claimed", q->isClaimed},
                          {"reward", q->NutsReward() ? nlohmann::json(*q->NutsReward())
                                                     : nlohmann::json(nullptr)},
                          {"objectives", objectives}});
    }
    return quests;
}

nlohmann::json ConversationDump(eng::World& world) {
    Conversation* c = world.FindObjectOfType<Conversation>();
    // An object already marked for destruction can still be found, so it is treated here as a
    // conversation that has ended.
    if (!c || c->gameObject().destroying()) return nullptr;
    nlohmann::json bubble = nullptr, text = nullptr, typed = nullptr, total = nullptr;
    // Between bubbles the four bubble values stay null together, while the speaker and the answers
    // are still reported.
    if (Bubble* b = c->currentBubble.get()) {
        bubble = b->gameObject().name();
        text = b->textToWrite();
        typed = b->typedCharacters();
        total = b->totalCharacters();
    }
    nlohmann::json answers = nlohmann::json::array();
    // Pairs each button with the name written to the dump. The order here is the order of
    // "answers", whatever the layout on screen.
    const std::pair<const char*, eng::Button*> named[] = {{"talkYes", c->bYes.get()},
                                                          {"talkYesFree", c->bYesFree.get()},
                                                          {"talkYesVideo", c->bYesReward.get()},
                                                          {"talkNo", c->bNo.get()}};
    for (auto& [name, button] : named)
        if (button && button->gameObject().activeInHierarchy()) answers.push_back(name);
    People* p = c->people.get();
    nlohmann::json at = nullptr;
    if (p) {
        const glm::vec3 pos = p->transform().position();
        at = {pos.x, pos.y, pos.z};
    }
    return {{"people", p ? nlohmann::json(p->gameObject().name()) : nlohmann::json(nullptr)},
            {"peoplePosition", at},
            {"bubble", bubble},
            {"text", text},
            {"typed", typed},
            {"total", total},
            {"answers", answers}};
}

nlohmann::json QuestOfferDump(eng::World& world) {
    UIQuestGiver* panel = UIQuestGiver::Instance(world);
    // The quest is asked for only while the panel is open, so a quest left on a closed panel is
    // not reported as an offer.
    Quest* q = panel && panel->IsOpen() ? panel->quest() : nullptr;
    if (!q) return nullptr;
    // Goal and reward are the panel's label texts, not values computed from the quest.
    const eng::Text* goal = panel->_tGoal.get();
    const eng::Text* reward = panel->_tReward.get();
    return {{"guid", q->guid},
            {"goal", goal ? nlohmann::json(goal->text) : nlohmann::json(nullptr)},
            {"reward", reward ? nlohmann::json(reward->text) : nlohmann::json(nullptr)}};
}
