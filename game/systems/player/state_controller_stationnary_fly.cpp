/*
 * Keeps the hover's drift in inertia, which stick input and Jump() add to and drag reduces, and
 * copies it out as the velocity on each motor step. The push is _currentMoveSpeed, recomputed on
 * entry and whenever the FlySpeed stat changes. Touching stable ground sends the player machine
 * back to walking with the last velocity.
 */
#include "player/state_controller_stationnary_fly.h"

#include <algorithm>

#include "camera/player_camera_controller.h"
#include "core/ks_behaviour.h"
#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/world.h"

namespace {
constexpr float kHoverTurnDegreesPerSecond = 720;
}

StateController_StationnaryFly::StateController_StationnaryFly() {
    // The event is shared and outlives this object, while the lambda holds a bare `this`. The
    // second argument is the key by which the destructor removes the listener.
    StatMult::OnAnyChange().AddListener([this](StatType t) { OnAnyStatChange(t); }, this);
}

StateController_StationnaryFly::~StateController_StationnaryFly() {
    StatMult::OnAnyChange().RemoveListener(this);
}

void StateController_StationnaryFly::Jump() {
    inertia += eng::kWorldUp * jumpForce;
    // Without leaving the ground, AfterCharacterUpdate could find the body standing on it and end
    // the hover at once.
    if (eng::CharacterMotor* m = motor()) m->ForceUnground(0.1f);
}

void StateController_StationnaryFly::UpdateCurrentMoveSpeed() {
    PlayerTPS* p = (world() ? KSBehaviour::player(*world()) : nullptr);
    _currentMoveSpeed = baseMoveSpeed * (p ? p->playerStats.flySpeedMultiplier.Value() : 1.f);
}

void StateController_StationnaryFly::OnAnyStatChange(StatType type) {
    if (type == StatType::FlySpeed) UpdateCurrentMoveSpeed();
}

// inertia is deliberately not reset, because the double jump writes it before this state is
// entered and a reset would drop that push.
void StateController_StationnaryFly::OnEnterState() {
    if (PlayerCameraController* c = OrbitCameraController(world())) c->SetCamDistance(6);
    UpdateCurrentMoveSpeed();
}

void StateController_StationnaryFly::UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) {
    glm::vec3 dir(0);
    if (canMove()) {
        eng::World* w = world();
        const glm::vec3 camForward = w ? EngineCameraAxes(*w).forward : glm::vec3(0, 0, 1);
        // Not flattened: pitching the camera tilts the drift.
        const glm::quat camRot = eng::LookRotation(camForward, eng::kWorldUp);
        const glm::vec2 input = moveInputRawJoystick();
        // Normalising makes a slight tilt of the stick push as hard as a full one.
        dir = eng::SafeNormalize(camRot * glm::vec3(input.x, 0, input.y));
    }
    // Under a steady push the speed settles at _currentMoveSpeed * dragInversedForce. With 10 and
    // 1, a step of 0.02 s adds 0.2 and the drag takes 2 percent of 10, which is also 0.2.
    inertia += dir * _currentMoveSpeed * deltaTime;
    currentVelocity = inertia;
    _currentVelocity = currentVelocity;
    // Guards the division below and corrects the field itself. The clamp on t then stops the drift
    // at zero: 0.02 / 0.01 = 2 would otherwise reverse it.
    if (dragInversedForce <= 0) dragInversedForce = 0.01f;
    // The decay shows from the next step.
    const float t = std::clamp(deltaTime / dragInversedForce, 0.f, 1.f);
    inertia += (glm::vec3(0) - inertia) * t;
}

void StateController_StationnaryFly::UpdateRotation(glm::quat& currentRotation, float deltaTime) {
    eng::World* w = world();
    const glm::vec3 camForward = w ? EngineCameraAxes(*w).forward : glm::vec3(0, 0, 1);
    currentRotation = eng::RotateTowards(currentRotation,
                                         eng::LookRotation(eng::Flatten(camForward), eng::kWorldUp),
                                         kHoverTurnDegreesPerSecond * deltaTime);
    _currentRotation = currentRotation;
}

void StateController_StationnaryFly::AfterCharacterUpdate(float deltaTime) {
    BaseStateController::AfterCharacterUpdate(deltaTime);
    eng::CharacterMotor* m = motor();
    if (!m || !m->IsStableOnGround()) return;
    // The switch comes before the hand-over, so that CurrentStateScript is already the walking
    // state when it gets the velocity.
    if (StatePlayerManager* players = playerMachine()) players->SetState(EPlayerState::Default);
    if (StateControllerManager* machine = controllerManager())
        if (BaseStateController* now = machine->CurrentStateScript)
            now->SetVelocity(_currentVelocity);
}
