/*
 * Resolves a script's button name through a chain of comparisons across the menus and the separate
 * screens, then hands the button to the shared script press. A lookup gives null whether the name
 * is unknown, the screen is missing or its button is not linked, so a caller cannot tell these
 * cases apart.
 */
#include "flow/menus/menu_buttons.h"

#include <charconv>
#include <string>

#include "core/script_button_press.h"
#include "events/ui_race_challenger_proposal.h"
#include "flow/game.h"
#include "flow/menus/menus.h"
#include "flow/screens/b_world_slot.h"
#include "flow/screens/ui_map_completed.h"
#include "flow/screens/ui_map_selection.h"
#include "scene/object.h"
#include "ui/button.h"

eng::Button* MenuButtonNamed(eng::World& world, std::string_view name) {
    Game* g = Game::instance(world);
    if (!g) return nullptr;
    // The field is a pointer to member, so one lambda serves each menu type; a missing menu or an
    // unlinked button gives null.
    auto get = [](auto& menu, auto field) -> eng::Button* {
        auto* m = menu.get();
        return m ? (m->*field).get() : nullptr;
    };
    if (name == "retry") return get(g->menuLose, &MenuLose::bRetry);
    if (name == "next") return get(g->menuWin, &MenuWin::bNext);
    if (name == "play") return get(g->menuHome, &MenuHome::bPlay);
    if (name == "back") return get(g->menuGame, &MenuGame::bBack);
    if (name == "maps") return get(g->menuGame, &MenuGame::bMapSelection);
    if (name == "rewarded" || name == "continue") {
        UIMapCompleted* done = UIMapCompleted::Find(world);
        if (!done) return nullptr;
        return (name == "rewarded" ? done->btRewarded : done->btNext).get();
    }
    // The exact name is tested before the numbered form. from_chars must consume the whole rest of
    // the name: "map12" gives level 12, while "map3x" stops at the x and selects no slot. A level
    // without a slot falls through the checks below and ends as null.
    if (UIMapSelection* maps = UIMapSelection::Find(world)) {
        if (name == "mapsclose") return maps->btClose.get();
        // "map3": the map selection's slot of level 3.
        if (name.size() > 3 && name.substr(0, 3) == "map")
            if (int level = 0;
                std::from_chars(name.data() + 3, name.data() + name.size(), level).ptr ==
                name.data() + name.size())
                if (BWorldSlot* slot = maps->SlotOf(level)) return slot->_bSlot.get();
    }
    if (name == "accept") {
        UIRaceChallengerProposal* offer = UIRaceChallengerProposal::Find(world);
        return offer ? offer->btnAccept.get() : nullptr;
    }
    if (name == "settings") {
        // The settings button of whichever menu shows one.
        eng::Button* home = get(g->menuHome, &MenuHome::bSetting);
        // A home button that is not showing is passed over; the game menu's button is then
        // returned even when hidden.
        if (home && home->gameObject().activeInHierarchy()) return home;
        return get(g->menuGame, &MenuGame::bSetting);
    }
    return nullptr;
}

bool PressMenuButton(eng::World& world, std::string_view name,
                     ScriptControls::ButtonAction action) {
    eng::Button* b = MenuButtonNamed(world, name);
    if (!b) return false;
    // The result tells that a button was found, not that the press had an effect.
    PressScriptButton(world, b, name, action, {"[Menus]"});
    return true;
}
