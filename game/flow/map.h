// Map: root component of every map. Keeps the live enemies of the map and
// announces every change of their number (which drives the end of a level).
#pragma once

#include <memory>
#include <vector>

#include "combat/enemy_roster.h"
#include "core/ks_behaviour.h"
#include "events/event.h"

class CurrencyDropCounter;
class Damageable;

class Map : public KSBehaviour, public EnemyRoster {
    ENG_TYPE(Map, KSBehaviour)
  public:
    // How many enemies were ever added; only grows.
    int totalEnemyCount = 0;
    // The direct child named "Enemies": spawners put new enemies under it.
    eng::Ref<eng::Object> enemiesFolder;
    // A quest giver of this map that waits on the base ship (may be none).
    eng::Ref<eng::Object> _questGiverToMoveToTheBase;

    // Raised whenever an enemy is added to or removed from the current map.
    static eng::Event<>& OnEnemyCountChanged();

    const std::vector<eng::Ref<Damageable>>& listEnemies() const override { return _damageables; }
    eng::Object* enemiesParent() const override { return enemiesFolder.get(); }
    eng::Object& mapObject() override { return gameObject(); }
    int currentEnemyCount() const;
    int nbEnemiesCurrently() const { return currentEnemyCount(); }

    void AddEnemy(Damageable* enemy) override;
    void RemoveEnemy(Damageable* enemy, bool ignore = false);

    // The nuts gained on this map since it woke (none before it wakes).
    CurrencyDropCounter* currencyDropCounter() const { return _currencyDropCounter.get(); }

    Map();
    ~Map() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Map>& f) {
        f("totalEnemyCount", &Map::totalEnemyCount)("_questGiverToMoveToTheBase",
                                                    &Map::_questGiverToMoveToTheBase);
    }

  private:
    std::vector<eng::Ref<Damageable>> _damageables;
    std::unique_ptr<CurrencyDropCounter> _currencyDropCounter;
};
