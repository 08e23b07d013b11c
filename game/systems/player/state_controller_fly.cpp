/*
 * Flies the body head first, with its own up axis as the direction of travel. UpdateRotation
 * swings that axis to the camera's line of sight, and UpdateVelocity multiplies it by
 * _currentMoveSpeed, which climbs or sinks towards _currentDesiredVelocity. The player states
 * choose between normal and turbo flight by writing baseDesiredSpeed and then calling
 * UpdateCurrentDesiredVelocity. Flight ends in AfterCharacterUpdate when the motor stands on
 * stable ground, or in OnMovementHit when walkable ground is struck; both go through the player
 * machine, which switches the controller in turn.
 */
#include "player/state_controller_fly.h"

#include <algorithm>

#include "anim/animator.h"
#include "camera/cam.h"
#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_default.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/world.h"
#include "services/vibration_manager.h"

namespace {
// The flight's look: a wider lens, a farther camera, a shaking orbit.
constexpr float kFlightFieldOfView = 75;
constexpr float kFlightCamDistance = 8;
constexpr float kShakeAmplitude = 1.5f;
constexpr float kShakeFrequency = 0.1f;
// The landing ray starts ahead of the head and looks along the flight.
constexpr float kLandingRayAhead = 3;
constexpr float kLandingRayForward = 0.2f;
constexpr float kLandingRayLength = 3;
}  // namespace

// A base of 20 and a multiplier of 1.5 give a target of 30; without a player the multiplier counts
// as 1. The result is stored, so a change to baseDesiredSpeed has no effect until the next call.
void StateController_Fly::UpdateCurrentDesiredVelocity() {
    PlayerTPS* p = player();
    _currentDesiredVelocity =
        baseDesiredSpeed * (p ? p->playerStats.flySpeedMultiplier.Value() : 1.f);
}

bool StateController_Fly::IsStableOnNormal(const glm::vec3& normal) const {
    eng::CharacterMotor* m = motor();
    return m && eng::AngleBetween(normal, eng::kWorldUp) <= m->maxStableSlopeAngle;
}

void StateController_Fly::OnEnterState() {
    // Gives the flight a direction before its first UpdateVelocity. The length is 1, not the
    // flying speed.
    _currentVelocity = BodyRotation() * eng::kWorldUp;
    CamTPS* cam = (world() ? KSBehaviour::cam(*world()) : nullptr);
    if (cam) cam->CMShake(kShakeAmplitude, kShakeFrequency);
    if (eng::Animator* a = PlayerAnimator(player())) a->SetBool("IsFlying", true);
    if (PlayerCameraController* c = OrbitCameraController(world()))
        c->SetCamDistance(kFlightCamDistance);
    if (eng::VirtualCamera* v = OrbitVirtualCamera(world())) {
        // Saved for OnExitState to put back. Entering twice without an exit between would store
        // the flight's 75 here and lose the lens's own value.
        _fovOnEnter = v->lens.fieldOfView;
        v->lens.fieldOfView = kFlightFieldOfView;
    }
    // A real entry restarts the ramp at baseMoveSpeed. With the defaults, going from 10 to a
    // target of 20 at 10 units per second squared takes one second.
    _currentMoveSpeed = baseMoveSpeed;
    if (VibrationManager* h = MovementHaptics(world())) h->LightImpact(0.03f);
    UpdateCurrentDesiredVelocity();
}

// Takes back the shake, the animator flag and the lens. The camera distance stays as it is,
// because the walking and hovering states set their own on entry, 4 and 6.
void StateController_Fly::OnExitState() {
    if (CamTPS* cam = (world() ? KSBehaviour::cam(*world()) : nullptr)) cam->CMShake(0, 0);
    if (eng::Animator* a = PlayerAnimator(player())) a->SetBool("IsFlying", false);
    if (eng::VirtualCamera* v = OrbitVirtualCamera(world())) v->lens.fieldOfView = _fovOnEnter;
    if (PlayerTPS* p = player()) p->EnableVFXSoundBarrier(false);
}

void StateController_Fly::UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) {
    // At the target the speed alternates within one step's change of it.
    if (_currentMoveSpeed < _currentDesiredVelocity)
        _currentMoveSpeed += accelerationSpeed * deltaTime;
    else
        _currentMoveSpeed -= accelerationSpeed * deltaTime;
    // _currentVelocity is not yet overwritten here, so the effect follows the speed of the step
    // before.
    if (PlayerTPS* p = player())
        p->EnableVFXSoundBarrier(glm::length(_currentVelocity) >= soundBarrierVelocity);
    // Head first, along the body's own up.
    currentVelocity = BodyRotation() * eng::kWorldUp * _currentMoveSpeed;
    _currentVelocity = currentVelocity;
}

void StateController_Fly::UpdateRotation(glm::quat& currentRotation, float deltaTime) {
    eng::World* w = world();
    const CameraAxes cam = w ? EngineCameraAxes(*w) : CameraAxes{};
    // Belly towards the camera's down side, head along its line of sight.
    const glm::quat target = eng::LookRotation(-cam.up, cam.forward);
    // rotationSpeed scales the slerp share and is not in degrees: 720 * 0.02 = 14.4 is capped to
    // 1, so the body reaches the target within that step. The cap keeps slerp from running past
    // the target, and normalize stops rounding errors from building up.
    currentRotation = glm::normalize(
        glm::slerp(currentRotation, target, std::min(1.f, rotationSpeed * deltaTime)));
    _currentRotation = currentRotation;
}

void StateController_Fly::AfterCharacterUpdate(float deltaTime) {
    BaseStateController::AfterCharacterUpdate(deltaTime);
    eng::CharacterMotor* m = motor();
    if (!m || !m->IsStableOnGround()) return;
    if (eng::Animator* a = PlayerAnimator(player())) a->SetBool("Grounded", true);
    // SetState has to come first. It makes the controller machine enter walking, so
    // CurrentStateScript below is the new state and receives the flight's last velocity.
    if (StatePlayerManager* players = playerMachine()) players->SetState(EPlayerState::Default);
    if (StateControllerManager* machine = controllerManager())
        if (BaseStateController* now = machine->CurrentStateScript)
            now->SetVelocity(_currentVelocity);
}

// Ends the flight on walkable ground and looks ahead for a spot to land on. When the ray finds
// nothing solid, the player is still switched to walking, but no landing is requested.
void StateController_Fly::OnMovementHit(eng::Collider&, const glm::vec3& hitNormal,
                                        const glm::vec3&,
                                        eng::HitStabilityReport& hitStabilityReport) {
    // A wall: slide along it and keep flying.
    if (!IsStableOnNormal(hitNormal)) return;
    if (StatePlayerManager* players = playerMachine()) players->SetState(EPlayerState::Default);
    eng::World* w = world();
    auto* physics = w ? w->Get<eng::PhysicsWorld>() : nullptr;
    StateControllerManager* machine = controllerManager();
    if (!physics || !machine) return;
    // This state is no longer current here, yet the manager still holds it, so _currentVelocity
    // keeps the flight's last value for the ray and the landing's heading.
    const glm::quat body = BodyRotation();
    // The ray starts 3 units from the body's position towards the head and is 3 long, so it
    // reaches about 6 units ahead when the velocity follows the head. Starting further out also
    // leaves the first 3 units unsearched.
    const glm::vec3 origin = BodyPosition() + body * eng::kWorldUp * kLandingRayAhead +
                             body * glm::vec3(0, 0, 1) * kLandingRayForward;
    const glm::vec3 dir = eng::SafeNormalize(_currentVelocity);
    // The first solid hit in the order the query gives them.
    for (const eng::RaycastHit& hit : physics->RaycastAll(origin, dir, kLandingRayLength)) {
        if (!hit.collider || hit.collider->isTrigger()) continue;
        if (auto* walking = dynamic_cast<StateController_Default*>(
                machine->GetState(EControllerState::Default)))
            walking->RequestLanding(
                hit.point, eng::LookRotation(eng::Flatten(_currentVelocity), eng::kWorldUp));
        // Set only once a solid collider is found on the ray; trigger volumes are skipped and do
        // not count as ground.
        hitStabilityReport.isStable = true;
        break;
    }
}
