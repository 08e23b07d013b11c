// GameFlow: what the floors below the game flow may ask of Game, which stands
// on top of them: its state, the end of a level, the current map's enemies
// and the base ship's console. Game is its one implementation.
#pragma once

#include <glm/vec3.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"

class EnemyRoster;  // combat/enemy_roster.h

class GameFlow : public KSBehaviour {
    ENG_TYPE(GameFlow, KSBehaviour)
  public:
    enum class States : int { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

    virtual States state() const = 0;
    virtual void setState(States value) = 0;
    virtual void Lose() = 0;
    // Raised with the new state on every change (nothing in a stand-in without one).
    virtual eng::Event<States>* stateChanged() { return nullptr; }

    // The enemies of the current map; nothing between maps.
    virtual EnemyRoster* enemyRoster() const = 0;

    // Where the flight back to the base ship lands (the console's landing
    // spot), nothing without a console; and the point the player turns to
    // before it leaves (the ship, else the console).
    virtual eng::Object* ReturnFlightLanding() const = 0;
    virtual glm::vec3 ReturnFlightFacing() const = 0;
    // Ends a cleared level through the base ship's console.
    virtual void NextLevel() = 0;
};
