/*
 * Translates the player's movement into animator parameters every frame and answers the skills'
 * questions about shooting. Update smooths the move direction and writes the speeds; LateUpdate
 * then records the velocity for the next frame's comparison. The current shooting side lives in
 * the animator's "ShootSide" parameter, which the setter, the getter and the hand lookup share.
 */
#include "player/animation_player_manager.h"

#include <algorithm>

#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "scene/object.h"

void AnimationPlayerManager::Awake() {
    KSBehaviour::Awake();
    if (!_animator)
        _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>(true));
}

void AnimationPlayerManager::Start() {
    PlayerTPS* p = player();
    StateControllerManager* machine = p ? p->controllerStateManager() : nullptr;
    // Falls back to a machine on this same object when the player offers none.
    if (!machine) machine = gameObject().GetComponent<StateControllerManager>();
    controllerManager = eng::RefOf(machine);
    SetShootSide(ESide::Right);
}

void AnimationPlayerManager::Update() {
    ProcessMoveAnimation();
}

void AnimationPlayerManager::LateUpdate() {
    // Must run after ProcessMoveAnimation; stored earlier, "PreviousVelY" would equal "VelocityY".
    oldVelocity = ControllerVelocity();
}

glm::vec3 AnimationPlayerManager::ControllerVelocity() const {
    StateControllerManager* m = controllerManager.get();
    return m && m->CurrentStateScript ? m->CurrentStateScript->CurrentVelocity() : glm::vec3(0);
}

void AnimationPlayerManager::ProcessMoveAnimation() {
    eng::Animator* animator = Animator();
    if (!animator) return;
    auto* motor = gameObject().GetComponent<eng::CharacterMotor>();
    // Stopped against a wall the motor keeps a residue of about 1e-4 along
    // the wall, which would otherwise read as a full sideways walk.
    const glm::vec3 dir =
        eng::SafeNormalize(motor ? motor->Velocity() : glm::vec3(0), kStandingSpeed);
    StateControllerManager* machine = controllerManager.get();
    const float m = machine ? glm::length(machine->moveInputRawJoystick) : 0.f;
    // The body's axes: it may turn away from the player object.
    const eng::Transform& body =
        gameObject().childCount() > 0 ? gameObject().child(0)->transform() : transform();
    // The direction comes from the motor and the strength from the stick: half tilt straight ahead
    // gives (0, 0.5), and a push against a wall with no speed gives (0, 0). The clamp matters for
    // a raw diagonal such as (1, 1), whose length is about 1.41.
    const glm::vec2 target(std::clamp(m * glm::dot(dir, body.right()), -1.f, 1.f),
                           std::clamp(m * glm::dot(dir, body.forward()), -1.f, 1.f));
    // At 60 frames per second this closes 4/60, about 7%, of the gap each frame. The clamp stops
    // frames longer than 0.25 s from overshooting the target.
    moveInputLerped +=
        (target - moveInputLerped) * std::clamp(kMoveLerpRate * world().time().deltaTime, 0.f, 1.f);
    animator->SetFloat("SpeedX", moveInputLerped.x);
    animator->SetFloat("SpeedY", moveInputLerped.y);
    const glm::vec3 v = ControllerVelocity();
    animator->SetFloat("VelocityY", v.y);
    animator->SetFloat("PreviousVelY", oldVelocity.y);
    animator->SetFloat("MagnitudeXZ", glm::length(eng::Flatten(v)));
}

bool AnimationPlayerManager::StartAnimSkill(EAnimSkillType type) {
    if (type != EAnimSkillType::Shoot) return false;
    // The result says whether the kind is supported, so it is true for Shoot even without an
    // animator.
    if (eng::Animator* a = Animator()) a->SetTrigger("Shoot");
    return true;
}

glm::vec3 AnimationPlayerManager::GetSkillOrigin(EAnimSkillType type) {
    // With no hand for the current side, the shot starts from the object's own position.
    if (type == EAnimSkillType::Shoot)
        if (eng::Object* hand = GetHand(GetCurrentShootSide())) return hand->transform().position();
    return transform().position();
}

glm::vec3 AnimationPlayerManager::GetSkillForward(EAnimSkillType type) {
    // Shots follow the camera rather than the body, which may face elsewhere.
    if (type == EAnimSkillType::Shoot) return EngineCameraAxes(world()).forward;
    return transform().forward();
}

void AnimationPlayerManager::SetShootSide(ESide side) {
    if (eng::Animator* a = Animator()) a->SetFloat("ShootSide", side == ESide::Right ? 1.f : -1.f);
}

ESide AnimationPlayerManager::GetCurrentShootSide() const {
    eng::Animator* a = Animator();
    // The exact comparison works because SetShootSide writes exactly 1 or -1. Without an animator
    // the answer is Right, and ChangeShootSide has no effect.
    return a && a->GetFloat("ShootSide") == -1.f ? ESide::Left : ESide::Right;
}

void AnimationPlayerManager::ChangeShootSide() {
    SetShootSide(GetCurrentShootSide() == ESide::Right ? ESide::Left : ESide::Right);
}

eng::Object* AnimationPlayerManager::GetHand(ESide side) const {
    const size_t i = size_t(side);
    return i < _listHandTransform.size() ? _listHandTransform[i].get() : nullptr;
}
