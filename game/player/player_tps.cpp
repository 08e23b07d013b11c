/*
 * Registers the character as the player on waking, moves it on respawn and finds its sibling
 * components. The lookups run anew on each call and cache nothing, so callers must be ready for
 * null when a component is absent.
 */
#include "player/player_tps.h"

#include "armor/armor_suit_handler.h"
#include "motor/character_motor.h"
#include "player/animation_player_manager.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"

void PlayerTPS::Awake() {
    KSBehaviour::Awake();
    setPlayer(this);
}

// Writes the position alone: rotation, movement states and armor are not reset here.
void PlayerTPS::Respawn(const glm::vec3& position) { transform().setPosition(position); }

StateControllerManager* PlayerTPS::controllerStateManager() const {
    return gameObject().GetComponent<StateControllerManager>();
}
StatePlayerManager* PlayerTPS::playerStateManager() const {
    return gameObject().GetComponent<StatePlayerManager>();
}
AnimationPlayerManager* PlayerTPS::animationManager() const {
    return gameObject().GetComponent<AnimationPlayerManager>();
}
ArmorSuitHandler* PlayerTPS::armorSuitHandler() const {
    return gameObject().GetComponent<ArmorSuitHandler>();
}
eng::CharacterMotor* PlayerTPS::characterMotor() const {
    return gameObject().GetComponent<eng::CharacterMotor>();
}
