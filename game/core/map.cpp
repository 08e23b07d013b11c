/*
 * Keeps a map's list of enemies and announces each change to it. AddEnemy and RemoveEnemy pair the
 * start and end of listening to an enemy's death, and OnDestroy ends it for those still listed.
 */
#include "core/map.h"

#include <algorithm>

#include "combat/damageable.h"
#include "core/base_ship.h"
#include "core/game.h"
#include "core/map_enemies.h"
#include "economy/currency_drop_counter.h"

// One event shared by all maps, created on first use, so a listener need not know which map
// changed.
eng::Event<>& Map::OnEnemyCountChanged() {
    static eng::Event<> e;
    return e;
}

// Counts only references that still resolve, so an enemy destroyed without RemoveEnemy is not
// included.
int Map::currentEnemyCount() const {
    return int(
        std::count_if(_damageables.begin(), _damageables.end(), [](auto& r) { return bool(r); }));
}

Map::Map() = default;
Map::~Map() = default;

void Map::Awake() {
    KSBehaviour::Awake();
    _currencyDropCounter = std::make_unique<CurrencyDropCounter>(dataManager());
    for (auto& c : gameObject().children())
        if (c->name() == "Enemies") {
            enemiesFolder = eng::RefOf(c.get());
            break;
        }
}

void Map::Start() {
    eng::Object* giver = _questGiverToMoveToTheBase.get();
    Game* g = game();
    BaseShip* ship = g ? g->baseShip() : nullptr;
    eng::Object* spot = ship ? ship->questGiverPosition.get() : nullptr;
    if (giver && spot)
        giver->transform().setPositionAndRotation(spot->transform().position(),
                                                  spot->transform().rotation());
}

void Map::AddEnemy(Damageable* enemy) {
    if (!enemy) return;
    _damageables.push_back(eng::RefOf(enemy));
    // Only ever rises: after three additions and one removal the total is 3 and the current count
    // 2.
    totalEnemyCount += 1;
    MapEnemies::ListenToDeath(*this, *enemy);
    OnEnemyCountChanged().Invoke();
}

void Map::RemoveEnemy(Damageable* enemy, bool) {
    // Also sweeps out dead references, which makes a null enemy a plain clean-up.
    std::erase_if(_damageables, [enemy](auto& r) { return !r || r.get() == enemy; });
    if (enemy) MapEnemies::StopListening(*this, *enemy);
    OnEnemyCountChanged().Invoke();
}

void Map::OnDestroy() {
    KSBehaviour::OnDestroy();
    _currencyDropCounter.reset();
    for (auto& r : _damageables)
        if (Damageable* d = r.get()) MapEnemies::StopListening(*this, *d);
}
