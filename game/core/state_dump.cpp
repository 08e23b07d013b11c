/*
 * Builds a JSON snapshot of the running game: frame and time, progress, player, map, visible
 * screens and targets. The top-level keys are present in every dump; a game, player, map or
 * component that cannot be found gives null instead of a missing key. Screens are gathered by
 * walking the object tree from the world's roots, targets by a search by type.
 */
#include "core/state_dump.h"

#include "armor/armor_suit_handler.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "combat/damageable.h"
#include "core/data_manager.h"
#include "core/game.h"
#include "core/map.h"
#include "motor/character_motor.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"

namespace {
// Walks the tree depth first. An inactive object ends the walk there, so nothing beneath it is
// reported. A type present on two active objects is listed twice.
void CollectScreens(const eng::Object& o, nlohmann::json& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        const std::string& n = c->type().name;
        // Menus and screens are the components named Menu* and UI*; the skill
        // buttons and icons (UIBtn*, UISkillDisplay*) are widgets on them.
        const bool widget = n.rfind("UIBtn", 0) == 0 || n.rfind("UISkillDisplay", 0) == 0;
        // A search from position 0 that returns 0 is a prefix test: MenuGame passes, a name
        // starting with UIBtn does not, and one merely containing "Menu" does not either.
        if (n.rfind("Menu", 0) == 0 || (n.rfind("UI", 0) == 0 && !widget)) out.push_back(n);
    }
    for (auto& ch : o.children()) CollectScreens(*ch, out);
}
}  // namespace

nlohmann::json BuildStateDump(eng::World& world) {
    using nlohmann::json;
    json d;
    d["frame"] = world.time().frameCount;
    d["time"] = world.time().time;
    Game* g = KSBehaviour::game();
    // Both branches are wrapped in json because the conditional operator needs one common type.
    d["gameState"] = g ? json(std::string(EnumName(g->state()))) : json(nullptr);
    DataManager* dm = KSBehaviour::dataManager();
    d["level"] = dm ? json(dm->GetLevel()) : json(nullptr);
    d["currency"] = dm ? json(dm->GetCurrencySoftCount()) : json(nullptr);

    // Stays null without a player; otherwise it becomes an object whose fields are null one by one
    // where a component is missing.
    json p = nullptr;
    if (PlayerTPS* pl = KSBehaviour::player()) {
        glm::vec3 pos = pl->transform().position();
        p = json::object();
        // A braced list of numbers becomes a JSON array, here [x, y, z].
        p["position"] = {pos.x, pos.y, pos.z};
        auto* psm = pl->playerStateManager();
        auto* csm = pl->controllerStateManager();
        auto* motor = pl->characterMotor();
        auto* armor = pl->armorSuitHandler();
        auto* life = pl->gameObject().GetComponent<Damageable>();
        p["playerState"] = psm ? json(std::string(EnumName(psm->CurrentStateEnum))) : json(nullptr);
        p["controllerState"] =
            csm ? json(std::string(EnumName(csm->CurrentStateEnum))) : json(nullptr);
        p["life"] = life ? json(life->Life()) : json(nullptr);
        p["lifeMax"] = life ? json(life->LifeMax()) : json(nullptr);
        p["grounded"] = motor ? json(motor->IsStableOnGround()) : json(nullptr);
        p["wearingArmor"] = armor ? json(armor->IsWearingArmor()) : json(nullptr);
    }
    d["player"] = p;

    json m = nullptr;
    if (Map* map = g ? g->map() : nullptr) {
        m = json::object();
        m["name"] = map->gameObject().name();
        // Enemies still alive as objects against all ever added: 10 added and 3 gone gives 7 and
        // 10.
        m["enemies"] = map->currentEnemyCount();
        m["totalEnemies"] = map->totalEnemyCount;
    }
    d["map"] = m;

    json screens = json::array();
    for (auto& r : world.roots()) CollectScreens(*r, screens);
    d["screens"] = screens;

    // Every lockable thing in the scene, with the health on its object.
    json targets = json::array();
    for (EntityTargetableTPS* t : world.FindObjectsOfType<EntityTargetableTPS>()) {
        const Damageable* life = t->gameObject().GetComponent<Damageable>();
        // Each inner pair starts with a string, so the list becomes one object with four keys, not
        // nested arrays.
        targets.push_back({{"name", t->gameObject().name()},
                           {"life", life ? json(life->Life()) : json(nullptr)},
                           {"lifeMax", life ? json(life->LifeMax()) : json(nullptr)},
                           {"dead", life ? json(life->IsDead()) : json(nullptr)}});
    }
    d["targets"] = targets;
    return d;
}
