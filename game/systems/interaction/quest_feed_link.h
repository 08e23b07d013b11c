// QuestFeedLink: tells the world's QuestFeed of every kill (by the entity
// kind of what died) and every pickup, and opens and closes searches with the
// pickables registry. It sits on the player, before the player wakes and
// activates the stored quests.
#pragma once

#include "core/execution_order.h"
#include "core/ks_behaviour.h"

class Damageable;

class QuestFeedLink : public KSBehaviour {
    ENG_TYPE(QuestFeedLink, KSBehaviour)
  public:
    int executionOrder() const override { return ExecutionOrder::kGame; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnDeath(Damageable& dead);
    bool _linked = false;
};
