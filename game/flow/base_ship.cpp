/*
 * Opens or closes the ship's stations by comparing the stored level with a threshold per station.
 * The gates are applied once on waking and again after each reset of the game, which reaches the
 * ship through the onReset listener. BaseShipConsole::NextLevel advances the level before it
 * resets the game, so the gates then read the new value.
 */
#include "flow/base_ship.h"

#include "core/data_manager.h"
#include "flow/base_ship_console.h"
#include "flow/game.h"

void BaseShip::Reflect(eng::Fields<BaseShip>& f) {
    f("levelToUnlock_Shop", &BaseShip::levelToUnlock_Shop)(
        "levelToUnlock_Modules", &BaseShip::levelToUnlock_Modules)("levelToUnlock_Armors",
                                                                   &BaseShip::levelToUnlock_Armors)(
        "levelToUnlock_RaceWithChallenger", &BaseShip::levelToUnlock_RaceWithChallenger)(
        "shop", &BaseShip::shop)("skillBinding", &BaseShip::skillBinding)(
        "modules", &BaseShip::modules)("armors", &BaseShip::armors)("raceChallenger",
                                                                    &BaseShip::raceChallenger)(
        "questGiverPosition", &BaseShip::questGiverPosition)("_consoleChangeMap",
                                                             &BaseShip::_consoleChangeMap);
}

void BaseShip::Awake() {
    KSBehaviour::Awake();
    UpdateBaseContent();
    if (Game* g = Game::instance(world()))
        _resetListener = g->onReset.AddListener([this] { OnGameManagerReset(); });
}

void BaseShip::OnDestroy() {
    KSBehaviour::OnDestroy();
    // The listener captures this ship, so it must not outlive it; with the Game already gone there
    // is no event to leave.
    if (Game* g = Game::instance(world())) g->onReset.RemoveListener(_resetListener);
}

void BaseShip::SpawnShopNSkillBinding(bool enable) {
    if (auto* o = shop.get()) o->SetActive(enable);
    if (auto* o = skillBinding.get()) o->SetActive(enable);
}

void BaseShip::UpdateBaseContent() {
    // Without a data manager the level counts as 1. Thresholds are inclusive: with the defaults,
    // level 4 opens the armors (4) but not the race (6), and level 6 opens both.
    int level = dataManager() ? dataManager()->GetLevel() : 1;
    SpawnShopNSkillBinding(level >= levelToUnlock_Shop);
    if (auto* o = modules.get()) o->SetActive(level >= levelToUnlock_Modules);
    if (auto* o = armors.get()) o->SetActive(level >= levelToUnlock_Armors);
    if (auto* o = raceChallenger.get()) o->SetActive(level >= levelToUnlock_RaceWithChallenger);
}
