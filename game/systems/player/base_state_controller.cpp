/*
 * Gives the controller states their access to the player, the machine and the motor, and carries
 * teleports into the motor step. SetPos and SetRotation store a request and raise a flag; the step
 * callbacks hand it to the motor and lower the flag. Init has to run first, since the accessors go
 * through the references it stores.
 */
#include "player/base_state_controller.h"

#include "motor/character_motor.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"

eng::CharacterMotor* BaseStateController::motor() const {
    StateControllerManager* m = controllerManager();
    return m ? m->motor.get() : nullptr;
}

glm::vec2 BaseStateController::moveInputRawJoystick() const {
    StateControllerManager* m = controllerManager();
    return m ? m->moveInputRawJoystick : glm::vec2(0);
}

StatePlayerManager* BaseStateController::playerMachine() const {
    PlayerTPS* p = player();
    return p ? p->playerStateManager() : nullptr;
}

eng::World* BaseStateController::world() const {
    if (PlayerTPS* p = player()) return &p->world();
    if (StateControllerManager* m = controllerManager()) return &m->world();
    return nullptr;
}

glm::vec3 BaseStateController::BodyPosition() const {
    // The motor's transient pose is its working pose within a step, which the transform may not
    // show yet.
    if (eng::CharacterMotor* m = motor()) return m->TransientPosition();
    PlayerTPS* p = player();
    return p ? p->transform().position() : glm::vec3(0);
}

glm::quat BaseStateController::BodyRotation() const {
    if (eng::CharacterMotor* m = motor()) return m->TransientRotation();
    PlayerTPS* p = player();
    return p ? p->transform().rotation() : glm::quat(1, 0, 0, 0);
}

void BaseStateController::Init(PlayerTPS* playerTPS) {
    _playerTPS = eng::RefOf(playerTPS);
    // Taken once from the player, so the player must already have its controller machine when Init
    // runs.
    _controllerManager = eng::RefOf(playerTPS ? playerTPS->controllerStateManager() : nullptr);
}

void BaseStateController::SetPos(const glm::vec3& p) {
    // There is room for one request: a second call before the next step replaces the first.
    _posToSet = p;
    _shouldSetPos = true;
}

void BaseStateController::SetRotation(const glm::quat& q) {
    _rotToSet = q;
    _shouldSetRot = true;
}

void BaseStateController::TrySetPos() {
    if (!_shouldSetPos) return;
    // Lowered before the motor is looked up, so a request is used up even when there is no motor.
    _shouldSetPos = false;
    if (eng::CharacterMotor* m = motor()) m->SetPosition(_posToSet);
}

void BaseStateController::TrySetRot() {
    if (!_shouldSetRot) return;
    _shouldSetRot = false;
    if (eng::CharacterMotor* m = motor()) m->SetRotation(_rotToSet);
}

void BaseStateController::BeforeCharacterUpdate(float) {
    TrySetPos();
    TrySetRot();
}

void BaseStateController::AfterCharacterUpdate(float) {
    // Applies a teleport asked for during the step, from a hit callback for example, without
    // waiting for the next one. A state that overrides this should call it first.
    TrySetPos();
    TrySetRot();
}
