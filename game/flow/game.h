// Game: the one game-flow component of the scene. Owns the flow state, shows
// the menu of that state, rebuilds the map, respawns the player and reports
// level starts and ends to the services kit.
#pragma once

#include <string_view>

#include "core/execution_order.h"
#include "core/game_flow.h"
#include "events/event.h"

class Map;
class MenuGame;
class MenuHome;
class MenuLose;
class MenuWin;
class BaseShip;

class Game : public GameFlow {
    ENG_TYPE(Game, GameFlow)
  public:
    int executionOrder() const override { return ExecutionOrder::kGame; }

    // The GAME slot of KSBehaviour.
    static Game* instance(const eng::World& w);
    static bool setInstance(Game* g);

    States state() const override { return _state; }
    void setState(States value) override;

    eng::Ref<MenuGame> menuGame;
    eng::Ref<MenuHome> menuHome;
    eng::Ref<MenuLose> menuLose;
    eng::Ref<MenuWin> menuWin;
    eng::Ref<eng::Object> playerSpawnPoint;
    eng::Ref<BaseShip> _baseShip;

    eng::Event<States> onStateChange;
    eng::Event<States>* stateChanged() override { return &onStateChange; }
    eng::Event<> onReset;

    Map* map() const { return _map.get(); }
    void setMap(Map* m);
    BaseShip* baseShip() const { return _baseShip.get(); }

    void HideAllMenus();
    void Reset();
    void Win();
    void Lose() override;
    bool ABShopBeforeNextMap();

    EnemyRoster* enemyRoster() const override;
    eng::Object* ReturnFlightLanding() const override;
    glm::vec3 ReturnFlightFacing() const override;
    void NextLevel() override;

    void Awake() override;
    void Start() override;

    static void Reflect(eng::Fields<Game>& f);

  private:
    States _state = States::None;
    eng::Ref<Map> _map;
};

std::string_view EnumName(Game::States s);
