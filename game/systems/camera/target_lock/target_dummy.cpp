/*
 * Walks a damageable along a straight there-and-back path while it lives and tips its visual over
 * when it dies. Die takes it off the target list and schedules StandUp, which restores life,
 * rights the visual and lists it again. The distance walked is kept while it is down, so it
 * resumes from where it fell.
 */
#include "camera/target_lock/target_dummy.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "camera/target_lock/entity_targetable_tps.h"
#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {
constexpr float kTipDuration = 0.3f;
}

void TargetDummy::Awake() {
    Damageable::Awake();
    OnDeath.AddListener(
        [this](Damageable&) {
            world().log().Info("[TargetDummy] " + gameObject().name() + " is down");
        },
        this);
}

void TargetDummy::Start() {
    // Where the scene put it, once placed.
    _start = transform().position();
}

void TargetDummy::Update() {
    const float length = glm::length(patrolOffset);
    if (_isDead || length <= 0 || patrolSpeed <= 0) return;
    _walked += patrolSpeed * world().time().deltaTime;
    // There and back: 0 -> 1 -> 0 over twice the length.
    const float u = std::fmod(_walked, 2 * length) / length;
    // With a length of 4 and 6 walked, u is 1.5 and the factor 0.5: halfway back.
    transform().setPosition(_start + patrolOffset * (u <= 1 ? u : 2 - u));
}

void TargetDummy::Die(Damageable* aggressor) {
    Damageable::Die(aggressor);
    ++_deaths;
    if (auto* t = gameObject().GetComponent<EntityTargetableTPS>()) t->RemovePotentialTarget();
    Tip(true);
    if (respawnDelay > 0) InvokeCallback(respawnDelay, [this] { StandUp(); });
}

void TargetDummy::StandUp() {
    _isDead = false;
    SetLife(_lifeMax);
    Tip(false);
    if (auto* t = gameObject().GetComponent<EntityTargetableTPS>()) t->AddPotentialTarget();
}

void TargetDummy::Tip(bool down) {
    eng::Object* v = visual.get();
    if (!v) return;
    // Standing up before the fall has finished would otherwise leave two rotations driving one
    // object.
    eng::TweenSystem::Install(world()).KillTweensOf(v);
    eng::DOLocalRotate(*v, glm::vec3(down ? 90 : 0, 0, 0), kTipDuration)
        .SetEase(down ? eng::Ease::InQuad : eng::Ease::OutBack);
}
