// AutoplayQuests: what the bot knows of quests. On foot near a giver that
// has something to offer, it walks up to it once; it accepts what a giver's
// panel offers, and opens the quest window to claim what it completed once
// the map is cleared.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "scene/ref.h"

class PlayerTPS;
class QuestGiver;
class UIWindowQuest;
namespace eng {
class Button;
class World;
}  // namespace eng

class AutoplayQuests {
  public:
    // A giver this close with an offer is worth the walk.
    static constexpr float kDetourDistance = 20;
    // Close enough to have been offered its quest.
    static constexpr float kVisitedDistance = 2.5f;
    // Seconds before the bot gives up walking to one giver.
    static constexpr float kDetourSeconds = 8;
    // Frames a quest screen is read before the next tap: short, they are
    // small screens the bot knows.
    static constexpr long kReadFrames = 12;

    // The screen button to tap now (accept, claim, open or close the
    // quest window), or none. The window is opened to claim only when
    // `claimTime` (between fights), so a claim never breaks one off.
    eng::Button* NextTap(eng::World& world, bool claimTime) const;
    // Where to walk first: a giver with an offer near the player on foot,
    // each one visited once; none otherwise.
    std::optional<glm::vec3> Detour(eng::World& world, const PlayerTPS& player, float now);

  private:
    bool Visited(const QuestGiver& giver) const;
    std::vector<eng::Ref<QuestGiver>> visited_;
    // The scene's one quest window, found once (a lookup walks the scene).
    mutable eng::Ref<UIWindowQuest> window_;
    eng::Ref<QuestGiver> walkingTo_;
    float walkSince_ = 0;
};
