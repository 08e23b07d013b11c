/*
 * Turns the stick and gravity into the walking body's motion. In a motor step UpdateVelocity
 * builds the velocity and keeps a copy in _currentVelocity, which UpdateRotation reads for the
 * heading and OnJumpInput hands to the hover. The vertical part lives apart in _yVelocity, since
 * the velocity passed in is overwritten and not added to. AfterCharacterUpdate reports the ground
 * to the animator, clears the jump count and carries out a landing that RequestLanding stored
 * earlier.
 */
#include "player/state_controller_default.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "anim/animator.h"
#include "camera/player_camera_controller.h"
#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "player/animation_player_manager.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_controller_stationnary_fly.h"
#include "player/state_player_manager.h"
#include "scene/world.h"
#include "services/sound_manager.h"

namespace {
constexpr float kTurnDegreesPerSecond = 720;
// What the landing animation reads as the speed of a hard landing.
constexpr float kLandingVelocityY = -12.1f;

// The smallest turn that stands a tilted body up; its heading comes along
// (a head-first dive stands up facing the way it flew).
glm::quat Upright(const glm::quat& rotation) {
    const glm::vec3 up = rotation * eng::kWorldUp;
    glm::vec3 axis = glm::cross(up, eng::kWorldUp);
    if (glm::dot(axis, axis) < 1e-8f) axis = rotation * glm::vec3(1, 0, 0);  // upside down
    // Rounding can push the dot product just past 1, where acos returns NaN, hence the clamp. A
    // body lying flat has a dot of 0 and gets a turn of 90 degrees.
    const float angle = std::acos(std::clamp(glm::dot(up, eng::kWorldUp), -1.f, 1.f));
    return glm::angleAxis(angle, glm::normalize(axis)) * rotation;
}
}  // namespace

eng::Event<>& StateController_Default::OnSimpleJump() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& StateController_Default::OnDoubleJump() {
    static eng::Event<> e;
    return e;
}

bool StateController_Default::IsGrounded() const {
    eng::CharacterMotor* m = motor();
    return m && m->IsStableOnGround();
}

void StateController_Default::OnEnterState() {
    // Falling starts from rest after a flight. SetVelocity fills only _currentVelocity, so no
    // vertical speed comes over from the state before.
    _yVelocity = 0;
    if (PlayerCameraController* c = OrbitCameraController(world())) c->SetCamDistance(4);
    if (PlayerTPS* p = player()) p->EnableVFXSoundBarrier(false);
}

void StateController_Default::UpdateVelocity(glm::vec3& currentVelocity, float deltaTime) {
    // With the default values and a step of 0.02 s, a jump speed of 20 becomes 20 - 0.75 = 19.25,
    // and the drag below makes it about 19.06.
    _yVelocity = IsGrounded() ? 0 : _yVelocity - gravity * deltaTime;
    // Once per physics step, whatever its length.
    _yVelocity *= std::max(0.f, 1 - YVelocityDragCoef);

    glm::vec3 horizontal(0);
    if (canMove()) {
        eng::World* w = world();
        const glm::vec3 camForward = w ? EngineCameraAxes(*w).forward : glm::vec3(0, 0, 1);
        // Flattening the camera's forward keeps the walk level when the camera looks up or down.
        // The input is not normalised, so (1, 1) moves at about 14.1 units per second with the
        // default speed.
        const glm::quat heading = eng::LookRotation(eng::Flatten(camForward), eng::kWorldUp);
        const glm::vec2 input = moveInputRawJoystick();
        horizontal = heading * glm::vec3(input.x, 0, input.y) * baseMoveSpeed;
    }
    currentVelocity = horizontal + eng::kWorldUp * _yVelocity;
    _currentVelocity = currentVelocity;
}

void StateController_Default::UpdateRotation(glm::quat& currentRotation, float deltaTime) {
    const glm::vec3 flat = eng::Flatten(_currentVelocity);
    const float maxTurn = kTurnDegreesPerSecond * deltaTime;
    // The squared length is compared, so the body turns only above 0.1 units per second and keeps
    // its last heading when it stands still.
    if (glm::dot(flat, flat) > 0.01f)
        currentRotation =
            eng::RotateTowards(currentRotation, eng::LookRotation(flat, eng::kWorldUp), maxTurn);
    else if (glm::dot(currentRotation * eng::kWorldUp, eng::kWorldUp) < 0.99999f)
        // Still lying along a flight that ended without a placed landing.
        currentRotation = eng::RotateTowards(currentRotation, Upright(currentRotation), maxTurn);
    _currentRotation = currentRotation;
}

void StateController_Default::AfterCharacterUpdate(float deltaTime) {
    BaseStateController::AfterCharacterUpdate(deltaTime);
    eng::Animator* animator = PlayerAnimator(player());
    const bool grounded = IsGrounded();
    if (animator) animator->SetBool("Grounded", grounded);
    // The check for a nonzero count keeps OnNbJumpChange from being raised on every step spent on
    // the ground.
    if (grounded && nbJumps != 0) SetNbJump(0);
    if (shouldLand) {
        // Cleared first so that one request places the body once. The animator is then told
        // "Grounded" again, because the value read above dates from before the body was moved.
        shouldLand = false;
        if (eng::CharacterMotor* m = motor()) m->SetPositionAndRotation(landPos, landRot);
        if (animator) animator->SetBool("Grounded", true);
        if (PlayerTPS* p = player())
            if (AnimationPlayerManager* a = p->animationManager())
                a->oldVelocity.y = kLandingVelocityY;
    }
}

void StateController_Default::OnJumpInput() {
    if (!canMove()) return;
    eng::Animator* animator = PlayerAnimator(player());
    if (IsGrounded()) {
        Jump();
        if (animator) animator->SetTrigger("Jump");
        if (SoundManager* s = MovementSounds(world())) {
            eng::World* w = world();
            s->PlayEffect("Jump", 1.f, w ? w->RandomRange(0.8f, 1.2f) : 1.f, "", 0.03f);
        }
        OnSimpleJump().Invoke();
        return;
    }
    // The double jump: a hover that starts with this velocity and a push up.
    StateControllerManager* machine = controllerManager();
    auto* hover = machine ? dynamic_cast<StateController_StationnaryFly*>(
                                machine->GetState(EControllerState::StationnaryFly))
                          : nullptr;
    // The assignment must come before Jump(), which adds its push to inertia. Falling at 5 with
    // the default force of 20 gives -5 + 20 = 15 upwards.
    if (hover) {
        hover->inertia = _currentVelocity;
        hover->Jump();
    }
    if (animator) animator->SetTrigger("ShouldDo360");
    if (StatePlayerManager* players = playerMachine())
        players->SetState(EPlayerState::StationnaryFly);
    OnDoubleJump().Invoke();
}

// ForceUnground goes with the new speed: if the motor still reported stable ground, the next
// UpdateVelocity would set _yVelocity back to 0 and the jump would be lost.
void StateController_Default::Jump() {
    _yVelocity = jumpForce;
    if (eng::CharacterMotor* m = motor()) m->ForceUnground(0.1f);
    SetNbJump(nbJumps + 1);
}

void StateController_Default::SetNbJump(int n) {
    nbJumps = n;
    OnNbJumpChange.Invoke(n);
}

void StateController_Default::RequestLanding(const glm::vec3& pos, const glm::quat& rot) {
    landPos = pos;
    landRot = rot;
    shouldLand = true;
}
