/*
 * Turns a change of flow state into its consequences: listeners hear it first, then the switch
 * swaps the menu, reports to the services and, for Home, rebuilds the map. Reset replaces the map;
 * it runs on start, on entering Home and from the ship's console. Win advances the stored level
 * without a rebuild, so the next map appears when the flow goes on to Home. A missing menu,
 * service or player just skips its own step.
 */
#include "flow/game.h"

#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/map.h"
#include "flow/menus/menus.h"
#include "player/player_tps.h"
#include "services/ks_manager.h"

std::string_view EnumName(Game::States s) {
    switch (s) {
        case Game::States::None:
            return "None";
        case Game::States::Home:
            return "Home";
        case Game::States::Playing:
            return "Playing";
        case Game::States::Lose:
            return "Lose";
        case Game::States::Win:
            return "Win";
    }
    return "?";
}

void Game::Reflect(eng::Fields<Game>& f) {
    f("menuGame", &Game::menuGame)("menuHome", &Game::menuHome)("menuLose", &Game::menuLose)(
        "menuWin", &Game::menuWin)("playerSpawnPoint", &Game::playerSpawnPoint)("_baseShip",
                                                                                &Game::_baseShip);
}

Game* Game::instance(const eng::World& w) {
    // Game is the one GameFlow; the cast only guards a stand-in in tests.
    return dynamic_cast<Game*>(game(w));
}
bool Game::setInstance(Game* g) {
    return setGame(g);
}

void Game::setMap(Map* m) {
    _map = eng::RefOf(m);
}

void Game::Awake() {
    KSBehaviour::Awake();
    // The first Game keeps the slot; a second one goes away.
    if (!setInstance(this)) world().Destroy(this);
}

void Game::Start() {
    if (GameFlow* g = game()) g->setState(States::Playing);
    // Entering Playing builds no map by itself, so the first one needs this explicit call.
    Reset();
}

void Game::setState(States value) {
    // Setting the current state again does nothing, so MenuHome can ask for Playing on every
    // update without a second start report.
    if (value == _state) return;
    // Stored before the event is raised: a listener that reads state() gets the new value, while
    // the menus have not been switched yet.
    _state = value;
    onStateChange.Invoke(value);
    KSManager* ks = ksManager();
    switch (value) {
        case States::Home:
            HideAllMenus();
            if (auto* m = menuHome.get()) m->Display();
            // The map is rebuilt before the respawn, so the player is put back into the new map
            // and not the one being thrown away.
            Reset();
            if (PlayerTPS* p = player(); p && playerSpawnPoint)
                p->Respawn(playerSpawnPoint->transform().position());
            break;
        case States::Playing:
            if (ks && dataManager()) ks->OnGameStarted(dataManager()->GetLevel());
            HideAllMenus();
            if (auto* m = menuGame.get()) m->Display();
            break;
        case States::Lose:
            if (ks) ks->OnGameFinished(false, 0);
            HideAllMenus();
            if (auto* m = menuLose.get()) m->Display();
            if (ks && ks->soundManager) ks->soundManager->PlayEffect("Lose2", 1, "", 0.03f);
            break;
        case States::Win:
            if (auto* rm = resourcesManager()) rm->mapLast.reset();
            // Reported before NextLevel advances the stored level, so the finish goes out while
            // the level just played is still the current one.
            if (ks) ks->OnGameFinished(true, 0);
            if (auto* dm = dataManager()) dm->NextLevel();
            HideAllMenus();
            if (auto* m = menuWin.get()) m->Display();
            break;
        case States::None:
            break;
    }
}

void Game::HideAllMenus() {
    if (auto* m = menuHome.get()) m->Hide();
    if (auto* m = menuGame.get()) m->Hide();
    if (auto* m = menuLose.get()) m->Hide();
    if (auto* m = menuWin.get()) m->Hide();
}

void Game::Reset() {
    if (Map* m = map()) world().Destroy(&m->gameObject());
    // Cleared at once, so map() gives null instead of the old map when no template is found below.
    _map.reset();
    ResourcesManager* rm = resourcesManager();
    if (auto tmpl = rm ? rm->GetMap() : nullptr) {
        eng::Object* inst = world().Instantiate(*tmpl, &gameObject());
        setMap(inst->GetComponent<Map>());
    }
    if (rm) rm->UnloadUnusedAssets();
    // Raised last, with the new map in place, and also when none could be built. BaseShip applies
    // its level gates again from here.
    onReset.Invoke();
}

void Game::Win() {
    // Only a running level can be won: a win that arrives after a loss, or a second win, changes
    // nothing.
    if (_state == States::Playing) setState(States::Win);
}

void Game::Lose() {
    if (_state == States::Playing) setState(States::Lose);
}

EnemyRoster* Game::enemyRoster() const {
    return map();
}

namespace {
// The ship's linked console comes first; without a ship or a link, the scene is searched for one.
BaseShipConsole* ReturnConsole(const Game& g) {
    BaseShip* ship = g.baseShip();
    BaseShipConsole* console = ship ? ship->ConsoleChangeMap() : nullptr;
    return console ? console : g.world().FindObjectOfType<BaseShipConsole>();
}
}  // namespace

eng::Object* Game::ReturnFlightLanding() const {
    BaseShipConsole* console = ReturnConsole(*this);
    return console ? console->posTP.get() : nullptr;
}

glm::vec3 Game::ReturnFlightFacing() const {
    // Falls back from the ship to the console to this object, so there is a point to face in each
    // case.
    if (BaseShip* ship = baseShip()) return ship->transform().position();
    BaseShipConsole* console = ReturnConsole(*this);
    return console ? console->transform().position() : transform().position();
}

void Game::NextLevel() {
    BaseShip* ship = baseShip();
    // Uses just the ship's linked console, without the scene search of ReturnConsole; with no link
    // nothing happens.
    if (BaseShipConsole* console = ship ? ship->ConsoleChangeMap() : nullptr) console->NextLevel();
}

bool Game::ABShopBeforeNextMap() {
    KSManager* ks = ksManager();
    return ks && ks->abTestingManager && ks->abTestingManager->IsPlayerSample("ShopBeforeNextMap");
}
