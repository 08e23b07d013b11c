/*
 * Picks the next quest button to tap and the quest giver to walk to. NextTap looks at what is open
 * on screen and returns one button per call, so a claim is played out over several calls. Detour
 * works apart from it, keeping one giver as its goal between calls until the bot arrives or time
 * runs out, then remembering that giver as visited.
 */
#include "autoplay/autoplay_quests.h"

#include <glm/geometric.hpp>

#include "interaction/quests/quest_giver.h"
#include "interaction/quests/ui_quest_giver.h"
#include "player/player_tps.h"
#include "player/state_player_manager.h"
#include "quests/quest.h"
#include "quests/quest_inventory.h"
#include "quests/screens/ui_btn_quests.h"
#include "quests/screens/ui_quest.h"
#include "quests/screens/ui_window_quest.h"
#include "scene/world.h"
#include "ui/button.h"

namespace {
eng::Button* Shown(eng::Button* b) {
    return b && b->gameObject().activeInHierarchy() ? b : nullptr;
}
}  // namespace

eng::Button* AutoplayQuests::NextTap(eng::World& world, bool claimTime) const {
    // An open giver panel comes before all else: while its accept button is hidden the answer is
    // null, not a button behind it.
    if (UIQuestGiver* panel = UIQuestGiver::Instance(world); panel && panel->IsOpen())
        return Shown(panel->_bAccept.get());
    if (!window_) window_ = eng::RefOf(UIWindowQuest::Find(world));
    UIWindowQuest* window = window_.get();
    if (window && window->IsOpen()) {
        // Claims go first, one per call; close is returned only once no card has a claim to tap.
        for (UIQuest* card : window->Cards())
            if (card->claimOverlayShown())
                if (eng::Button* claim = Shown(card->_btnClaim.get())) return claim;
        return Shown(window->_bClose.get());
    }
    // claimTime only gates opening the window; one already open is still worked through and closed
    // above.
    QuestInventory* inv = claimTime ? QuestInventory::Instance(world) : nullptr;
    if (!inv) return nullptr;
    for (auto& q : inv->quests())
        if (q->isComplete && !q->isClaimed) {
            auto* opener = world.FindObjectOfType<UIBtnQuests>();
            return opener ? Shown(opener->button.get()) : nullptr;
        }
    return nullptr;
}

bool AutoplayQuests::Visited(const QuestGiver& giver) const {
    for (auto& v : visited_)
        if (v.get() == &giver) return true;
    return false;
}

std::optional<glm::vec3> AutoplayQuests::Detour(eng::World& world, const PlayerTPS& player,
                                                float now) {
    std::erase_if(visited_, [](auto& v) { return !v; });
    StatePlayerManager* states = player.playerStateManager();
    if (!states || states->CurrentStateEnum != EPlayerState::Default) return std::nullopt;
    const glm::vec3 me = player.transform().position();
    QuestGiver* giver = walkingTo_.get();
    // A goal is kept until it is gone, has no quest or was visited, so the bot does not waver
    // between givers.
    if (!giver || !giver->currentQuest() || Visited(*giver)) {
        giver = nullptr;
        for (QuestGiver* g : world.FindObjectsOfType<QuestGiver>()) {
            Quest* offer = g->currentQuest();
            if (!offer || offer->isActive || Visited(*g)) continue;
            if (glm::distance(g->transform().position(), me) > kDetourDistance) continue;
            giver = g;
            walkSince_ = now;
            break;
        }
        walkingTo_ = eng::RefOf(giver);
    }
    if (!giver) return std::nullopt;
    const glm::vec3 at = giver->transform().position();
    glm::vec3 flat = at - me;
    flat.y = 0;
    // Height is ignored here, so a giver above or below still counts as reached. Running out of
    // time also marks it visited, or the next call could pick the same unreachable giver again.
    if (glm::length(flat) < kVisitedDistance || now - walkSince_ > kDetourSeconds) {
        visited_.push_back(eng::RefOf(giver));
        walkingTo_ = {};
        return std::nullopt;
    }
    return at;
}
