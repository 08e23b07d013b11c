#include "core/state_dump.h"

#include "armor/armor_suit_handler.h"
#include "combat/damageable.h"
#include "core/data_manager.h"
#include "motor/character_motor.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "core/game.h"
#include "core/map.h"
#include "player/player_tps.h"

namespace {
void CollectScreens(const eng::Object& o, nlohmann::json& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        const std::string& n = c->type().name;
        // Menus and screens are the components named Menu* and UI*.
        if (n.rfind("Menu", 0) == 0 || n.rfind("UI", 0) == 0) out.push_back(n);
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
    d["gameState"] = g ? json(std::string(EnumName(g->state()))) : json(nullptr);
    DataManager* dm = KSBehaviour::dataManager();
    d["level"] = dm ? json(dm->GetLevel()) : json(nullptr);
    d["currency"] = dm ? json(dm->GetCurrencySoftCount()) : json(nullptr);

    json p = nullptr;
    if (PlayerTPS* pl = KSBehaviour::player()) {
        glm::vec3 pos = pl->transform().position();
        p = json::object();
        p["position"] = {pos.x, pos.y, pos.z};
        auto* psm = pl->playerStateManager();
        auto* csm = pl->controllerStateManager();
        auto* motor = pl->characterMotor();
        auto* armor = pl->armorSuitHandler();
        auto* life = pl->gameObject().GetComponent<Damageable>();
        p["playerState"] = psm ? json(std::string(EnumName(psm->CurrentStateEnum))) : json(nullptr);
        p["controllerState"] = csm ? json(std::string(EnumName(csm->CurrentStateEnum))) : json(nullptr);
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
        m["enemies"] = map->currentEnemyCount();
        m["totalEnemies"] = map->totalEnemyCount;
    }
    d["map"] = m;

    json screens = json::array();
    for (auto& r : world.roots()) CollectScreens(*r, screens);
    d["screens"] = screens;
    return d;
}
