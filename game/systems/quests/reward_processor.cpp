/*
 * Walks the reward map and pays only the Nuts entry, through DataManager; in a world without a
 * DataManager nothing is paid.
 */
#include "quests/reward_processor.h"

#include "core/data_manager.h"
#include "core/ks_behaviour.h"

namespace RewardProcessor {

void GetRewards(eng::World& world, const std::map<EReward, int>& rewards) {
    for (auto& [kind, amount] : rewards)
        if (kind == EReward::Nuts) GetNuts(world, amount);
}

void GetNuts(eng::World& world, int nb) {
    if (DataManager* dm = KSBehaviour::dataManager(world)) dm->AddCurrencySoft(nb);
}

}  // namespace RewardProcessor
