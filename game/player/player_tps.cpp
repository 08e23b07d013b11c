#include "player/player_tps.h"

void PlayerTPS::Awake() {
    KSBehaviour::Awake();
    setPlayer(this);
}

void PlayerTPS::Respawn(const glm::vec3& position) { transform().setPosition(position); }
