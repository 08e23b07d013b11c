/*
 * Follows each enemy from AddEnemy until its OnDeath event calls RemoveEnemy, and raises the
 * shared count event after both changes. The list is updated first, so BaseShipConsole, which
 * listens, reads the new count and can tell that the last enemy fell. The event is static and
 * outlives each map, so a listener can stay subscribed while maps are replaced.
 */
#include "flow/map.h"

#include <algorithm>

#include "combat/damageable.h"
#include "economy/currency_drop_counter.h"
#include "flow/base_ship.h"
#include "flow/game.h"

namespace {
// The map owns the listener, so StopListening drops exactly its own.
void ListenToDeath(Map& map, Damageable& enemy) {
    // The callback holds a reference that is checked on use, not a raw pointer, so a death after
    // the map is gone does nothing.
    eng::Ref<Map> ref = eng::RefOf(&map);
    enemy.OnDeath.AddListener(
        [ref](Damageable& dead) {
            if (Map* m = ref.get()) m->RemoveEnemy(&dead);
        },
        &map);
}

void StopListening(Map& map, Damageable& enemy) {
    enemy.OnDeath.RemoveListener(&map);
}
}  // namespace

eng::Event<>& Map::OnEnemyCountChanged() {
    static eng::Event<> e;
    return e;
}

int Map::currentEnemyCount() const {
    // Entries whose enemy is gone do not count, even before RemoveEnemy prunes them.
    return int(
        std::count_if(_damageables.begin(), _damageables.end(), [](auto& r) { return bool(r); }));
}

// Defined here, where CurrencyDropCounter is a complete type: the unique_ptr member cannot delete
// a type that is only forward-declared.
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
    Game* g = Game::instance(world());
    BaseShip* ship = g ? g->baseShip() : nullptr;
    eng::Object* spot = ship ? ship->questGiverPosition.get() : nullptr;
    // Without a giver or a spot, the giver stays where the map placed it.
    if (giver && spot)
        giver->transform().setPositionAndRotation(spot->transform().position(),
                                                  spot->transform().rotation());
}

void Map::AddEnemy(Damageable* enemy) {
    if (!enemy) return;
    _damageables.push_back(eng::RefOf(enemy));
    totalEnemyCount += 1;
    ListenToDeath(*this, *enemy);
    OnEnemyCountChanged().Invoke();
}

void Map::RemoveEnemy(Damageable* enemy, bool) {
    // Stale references go too: if one of two enemies vanished without a death and the other is
    // passed in, both entries leave and the count is 0. A null enemy only prunes.
    std::erase_if(_damageables, [enemy](auto& r) { return !r || r.get() == enemy; });
    if (enemy) StopListening(*this, *enemy);
    OnEnemyCountChanged().Invoke();
}

void Map::OnDestroy() {
    KSBehaviour::OnDestroy();
    _currencyDropCounter.reset();
    for (auto& r : _damageables)
        if (Damageable* d = r.get()) StopListening(*this, *d);
}
