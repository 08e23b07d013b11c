// RewardProcessor: pays a quest's rewards into the save data. Nuts go to the
// soft currency; kinds it does not know are ignored.
#pragma once

#include <map>

#include "quests/e_reward.h"

namespace eng {
class World;
}

namespace RewardProcessor {
void GetRewards(eng::World& world, const std::map<EReward, int>& rewards);
void GetNuts(eng::World& world, int nb);
}  // namespace RewardProcessor
