// BaseShip: the ship that stays in the scene across maps; its stations open
// up as the level grows. Its console ends a cleared level.
#pragma once

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "scene/ref_fields.h"

class BaseShipConsole;

class BaseShip : public KSBehaviour {
    ENG_TYPE(BaseShip, KSBehaviour)
  public:
    int levelToUnlock_Shop = 0;
    int levelToUnlock_Modules = 0;
    int levelToUnlock_Armors = 4;
    int levelToUnlock_RaceWithChallenger = 6;
    eng::Ref<eng::Object> shop, skillBinding, modules, armors, raceChallenger;
    eng::Ref<eng::Object> questGiverPosition;
    eng::Ref<BaseShipConsole> _consoleChangeMap;

    BaseShipConsole* ConsoleChangeMap() const { return _consoleChangeMap.get(); }

    void Awake() override;
    void OnDestroy() override;
    void UpdateBaseContent();
    void SpawnShopNSkillBinding(bool enable);
    void OnGameManagerReset() { UpdateBaseContent(); }

    static void Reflect(eng::Fields<BaseShip>& f);

  private:
    eng::ListenerId _resetListener = 0;
};
