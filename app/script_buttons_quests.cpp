/*
 * Finds quest and conversation buttons by script name and presses them. The lookup gives null both
 * for an unknown name and for a missing screen, so PressQuestButton first checks the name against
 * its own list; only then does it hand the button, null or not, to PressScriptButton.
 */
#include "script_buttons_quests.h"

#include <array>
#include <string>

#include "core/script_button_press.h"
#include "interaction/people/conversation.h"
#include "interaction/quests/ui_quest_giver.h"
#include "quests/screens/ui_btn_quests.h"
#include "quests/screens/ui_quest.h"
#include "quests/screens/ui_window_quest.h"
#include "scene/world.h"
#include "ui/button.h"

namespace {
// Has to hold the same names as QuestButtonNamed: one left out here is never pressed by
// PressQuestButton.
constexpr std::array<std::string_view, 9> kQuestButtonNames = {
    "quests",  "questsClose", "questClaim",   "questAccept", "questClose",
    "talkYes", "talkYesFree", "talkYesVideo", "talkNo"};
}  // namespace

eng::Button* QuestButtonNamed(eng::World& world, std::string_view name) {
    if (name == "quests") {
        auto* b = world.FindObjectOfType<UIBtnQuests>(true);
        return b ? b->button.get() : nullptr;
    }
    if (name == "questsClose" || name == "questClaim") {
        UIWindowQuest* w = UIWindowQuest::Find(world);
        if (!w) return nullptr;
        if (name == "questsClose") return w->_bClose.get();
        // The first card with its claim overlay up wins. With none up, the first card's button is
        // returned all the same; with no cards, null.
        for (UIQuest* card : w->Cards())
            if (card->claimOverlayShown()) return card->_btnClaim.get();
        const auto cards = w->Cards();
        return cards.empty() ? nullptr : cards.front()->_btnClaim.get();
    }
    if (name == "questAccept" || name == "questClose") {
        UIQuestGiver* p = world.FindObjectOfType<UIQuestGiver>(true);
        if (!p) return nullptr;
        return (name == "questAccept" ? p->_bAccept : p->_bClose).get();
    }
    // Names not matched above all get here, unknown ones too, which fall through to the null at
    // the end.
    Conversation* c = world.FindObjectOfType<Conversation>();
    if (!c) return nullptr;
    if (name == "talkYes") return c->bYes.get();
    if (name == "talkYesFree") return c->bYesFree.get();
    if (name == "talkYesVideo") return c->bYesReward.get();
    if (name == "talkNo") return c->bNo.get();
    return nullptr;
}

bool PressQuestButton(eng::World& world, std::string_view name,
                      ScriptControls::ButtonAction action) {
    bool known = false;
    for (std::string_view n : kQuestButtonNames) known |= n == name;
    if (!known) return false;
    PressScriptButton(world, QuestButtonNamed(world, name), name, action, {"[Quests]"});
    return true;
}
