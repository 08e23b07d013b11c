// PlayerJumpWatch: what the action button's widgets need beyond the player
// state: the walking state's jump count and ground contact, and the armor.
// It holds the subscriptions to the jump count and the armor equip, and
// removes them again.
#pragma once

#include <functional>

#include "player/e_player_state.h"
#include "scene/ref.h"

class ArmorSuitHandler;
class StateControllerManager;
class StateController_Default;
class StatePlayerManager;
namespace eng {
class World;
}

class PlayerJumpWatch {
  public:
    PlayerJumpWatch() = default;
    PlayerJumpWatch(const PlayerJumpWatch&) = delete;
    PlayerJumpWatch& operator=(const PlayerJumpWatch&) = delete;
    ~PlayerJumpWatch() { Unsubscribe(); }

    // The player's current state (NONE without a player).
    static EPlayerState CurrentPlayerState(const eng::World& world);

    // Finds the player's walking state and armor; `onJumpCount` and `onEquip`
    // run on each jump-count change and armor equip. Either may be empty.
    void Subscribe(const eng::World& world, const void* owner, std::function<void()> onJumpCount,
                   std::function<void()> onEquip);
    void SubscribeEquip(const eng::World& world, const void* owner, std::function<void()> onEquip);
    void Unsubscribe();

    // Null when there is no walking state.
    StateController_Default* stateDefault() const;
    // The controller is walking (its Default state) and there is a walking state.
    bool InDefaultController() const;
    // On the ground with no jump counted.
    bool OnGround() const;
    bool WearingArmor() const;
    // True once each time the ground contact changed since the last call: a
    // landing (or a fall off a ledge) raises no jump-count change.
    bool GroundChanged();

  private:
    void FindArmor(const eng::World& world);
    eng::Ref<StateControllerManager> _controllers;
    eng::Ref<ArmorSuitHandler> _armor;
    const void* _jumpOwner = nullptr;
    const void* _equipOwner = nullptr;
    int _lastGround = -1;
};
